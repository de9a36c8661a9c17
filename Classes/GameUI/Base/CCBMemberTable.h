#pragma once

#include "GameUI/Base/CCBAssertLog.h"
#include "GameUI/Base/CCBMember.h"

#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Node.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// A screen's layout bindings declared once: its member nodes (name, kind, field), its button
// handlers and its timeline callbacks by name. CCBBindings answers the reader from it, so a screen
// writes no compare chains. A member bound to a node of another kind is left empty and the
// assertion line (the declaring file and line) goes to the Android log.
//
//   const CCBMemberTable<HomeDialog>& HomeDialog::ccbMembers()
//   {
//       static const auto table = CCBMemberTable<HomeDialog>()
//           .member("m_gold", &HomeDialog::m_gold)
//           .handler("onClose", &HomeDialog::onClose);
//       return table;
//   }
template <typename Screen> class CCBMemberTable {
public:
    using Handler = void (Screen::*)(engine::Ref* sender, engine::Control::EventType event);
    using Callback = void (Screen::*)(engine::Node* sender);

    // `field` holds nodes of kind T (engine::Node takes any node). File and line are the caller's.
    template <typename T>
    CCBMemberTable&& member(const char* name, CCBMember<T> Screen::*field, const char* file = __builtin_FILE(),
                            int line = __builtin_LINE()) &&
    {
        auto bind = [field](Screen* screen, engine::Node* node) {
            T* typed = dynamic_cast<T*>(node);
            (screen->*field).set(typed);
            return typed != nullptr;
        };
        auto bound = [field](const Screen* screen) { return (screen->*field).get() != nullptr; };
        _members.push_back({name, std::move(bind), std::move(bound), file, line});
        return std::move(*this);
    }
    // The same for element `index` of an array of members (slots of one kind).
    template <typename T, std::size_t N>
    CCBMemberTable&& member(const char* name, std::array<CCBMember<T>, N> Screen::*field, std::size_t index,
                            const char* file = __builtin_FILE(), int line = __builtin_LINE()) &&
    {
        auto bind = [field, index](Screen* screen, engine::Node* node) {
            T* typed = dynamic_cast<T*>(node);
            (screen->*field).at(index).set(typed);
            return typed != nullptr;
        };
        auto bound = [field, index](const Screen* screen) { return (screen->*field).at(index).get() != nullptr; };
        _members.push_back({name, std::move(bind), std::move(bound), file, line});
        return std::move(*this);
    }
    CCBMemberTable&& handler(const char* name, Handler handler) &&
    {
        _handlers.push_back({name, handler});
        return std::move(*this);
    }
    CCBMemberTable&& callback(const char* name, Callback callback) &&
    {
        _callbacks.push_back({name, callback});
        return std::move(*this);
    }

    // The reader's member call for `screen`: true when `name` is one of its members (bound, or
    // left empty with the assertion line when `node` is of another kind).
    bool assign(Screen* screen, engine::Ref* target, const std::string& name, engine::Node* node) const
    {
        if (target != static_cast<engine::Ref*>(screen)) return false;
        for (const Member& member : _members) {
            if (member.name != name) continue;
            if (!member.bind(screen, node))
                CCBAssertLog::wrongKind(member.file, "onAssignCCBMemberVariable", member.line);
            return true;
        }
        return false;
    }

    engine::ControlHandler resolveControl(Screen* screen, engine::Ref* target, const std::string& name) const
    {
        if (target != static_cast<engine::Ref*>(screen)) return {};
        for (const auto& [handlerName, handler] : _handlers) {
            if (handlerName != name) continue;
            Handler method = handler;
            return [screen, method](engine::Ref* sender, engine::Control::EventType event) {
                (screen->*method)(sender, event);
            };
        }
        return {};
    }

    engine::CallFuncHandler resolveCallFunc(Screen* screen, engine::Ref* target, const std::string& name) const
    {
        if (target != static_cast<engine::Ref*>(screen)) return {};
        for (const auto& [callbackName, callback] : _callbacks) {
            if (callbackName != name) continue;
            Callback method = callback;
            return [screen, method](engine::Node* sender) { (screen->*method)(sender); };
        }
        return {};
    }

    // Read-only listing, in declaration order (tests walk every member, handler and callback).
    std::vector<std::string> memberNames() const
    {
        std::vector<std::string> names;
        for (const Member& member : _members) names.push_back(member.name);
        return names;
    }
    std::vector<std::string> handlerNames() const { return namesOf(_handlers); }
    std::vector<std::string> callbackNames() const { return namesOf(_callbacks); }
    // The declared members that `screen` holds no node for.
    std::vector<std::string> emptyMembers(const Screen* screen) const
    {
        std::vector<std::string> names;
        for (const Member& member : _members) {
            if (!member.bound(screen)) names.push_back(member.name);
        }
        return names;
    }

private:
    template <typename Entry> static std::vector<std::string> namesOf(const std::vector<std::pair<std::string, Entry>>& list)
    {
        std::vector<std::string> names;
        for (const auto& entry : list) names.push_back(entry.first);
        return names;
    }

    struct Member {
        std::string name;
        std::function<bool(Screen*, engine::Node*)> bind; // false: the node is of another kind
        std::function<bool(const Screen*)> bound;
        const char* file;
        int line;
    };

    std::vector<Member> _members;
    std::vector<std::pair<std::string, Handler>> _handlers;
    std::vector<std::pair<std::string, Callback>> _callbacks;
};
