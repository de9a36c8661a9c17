/*
 * Turns a parsed layout document into a live node tree and wires it up. A recursive pass makes the
 * nodes through their loaders and records them in two lists, parents first and children first.
 * Later passes walk those lists to bind members, selectors and custom properties and to notify
 * listeners. One timeline manager collects the sequences, keyframes and callbacks along the way
 * and ends up attached to the root. A node that cannot be made ends the build with null, while an
 * unresolved handler is only logged.
 */
#include "engine/layout/LayoutBuilder.h"

#include "engine/base/Log.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LayoutValues.h"
#include "engine/layout/MemberVariableAssigner.h"
#include "engine/layout/NodeLoader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/layout/NodeLoaderListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/layout/TimelineManager.h"
#include "engine/scene/Node.h"
#include "engine/widgets/SpriteFrameCache.h"

namespace engine {

namespace {

// A name not listed here, "visible" included, maps to Visible.
TimelineProperty propertyOf(const std::string& name)
{
    if (name == "opacity") return TimelineProperty::Opacity;
    if (name == "position") return TimelineProperty::Position;
    if (name == "scale") return TimelineProperty::Scale;
    return TimelineProperty::Visible;
}

// Only the fields its property uses are filled: flag for Visible, x for Opacity, x and y for
// Position and Scale. The rest keep their defaults.
TimelineKeyframe keyframeOf(TimelineProperty property, const LayoutKeyframeInfo& info)
{
    TimelineKeyframe key;
    key.time = info.time;
    key.instant = info.instant;
    switch (property) {
    case TimelineProperty::Visible:
        key.flag = info.value.asBool();
        break;
    case TimelineProperty::Opacity:
        key.x = info.value.asFloat();
        break;
    case TimelineProperty::Position: {
        Vec2 point = layoutPoint(info.value);
        key.x = point.x;
        key.y = point.y;
        break;
    }
    case TimelineProperty::Scale: {
        Vec2 scale = layoutScale(info.value);
        key.x = scale.x;
        key.y = scale.y;
        break;
    }
    }
    return key;
}

bool isSubLayout(const LayoutNodeInfo& info)
{
    return info.type == "file";
}

} // namespace

LayoutBuilder::LayoutBuilder(LayoutReader* reader, const LayoutDocument& document, const std::string& source)
    : _reader(reader), _document(document), _source(source), _manager(TimelineManager::create())
{
    // The builder holds its own reference so the manager outlives the whole build; the destructor
    // gives it back.
    _manager->retain();
}

LayoutBuilder::~LayoutBuilder()
{
    _manager->release();
}

// The order matters. Sprite frames are loaded before the nodes that want them, and sequences are
// declared before buildNode adds keyframes to them. Members, handlers and custom properties are in
// place before the listeners hear that loading is done.
Node* LayoutBuilder::build(const Size& parentSize)
{
    loadSpriteFrames();
    addSequences();
    if (!buildNode(_document.root, nullptr, parentSize)) return nullptr;
    assignMembers();
    resolveSelectors();
    resolveCallbacks();
    assignCustomProperties();
    notifyLoaded();
    // This comes after the listeners have run, so a user object that one of them set on the root
    // is replaced by the manager.
    _root->setUserObject(_manager);
    // Autoplay starts last, once keyframes and callbacks are registered and the listeners have
    // been told.
    if (const LayoutTimelineInfo* autoPlay = _document.autoPlayTimeline()) {
        _manager->setAutoPlaySequenceName(autoPlay->name);
        _manager->runAnimationsForSequenceNamed(autoPlay->name);
    }
    return _root;
}

void LayoutBuilder::loadSpriteFrames()
{
    // A list that cannot be read is logged by the cache; the nodes that want its frames log their own.
    for (const std::string& plist : _document.spriteFrames) SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
}

void LayoutBuilder::addSequences()
{
    for (const LayoutTimelineInfo& timeline : _document.timelines) {
        _manager->addSequence(timeline.name, timeline.duration, timeline.next);
    }
}

NodeLoader* LayoutBuilder::loaderFor(const LayoutNodeInfo& info) const
{
    // A class name wins over the type and does not fall back to it: a "button" with an
    // unregistered class name finds no loader, and that ends the build.
    const std::string& name = info.className.empty() ? info.type : info.className;
    NodeLoader* loader = _reader->getNodeLoaderLibrary()->getNodeLoader(name);
    if (!loader) {
        ENGINE_TRACE("layout file \"%s\": no node loader for class \"%s\" (%s)", _source.c_str(), name.c_str(),
                     info.path.c_str());
    }
    return loader;
}

Node* LayoutBuilder::buildNode(const LayoutNodeInfo& info, Node* parent, const Size& parentSize)
{
    if (!_reader->takeNode()) return nullptr; // the reader logged the cap
    NodeLoader* loader = loaderFor(info);
    if (!loader) return nullptr;
    Node* node = loader->loadNode(parent, info, parentSize, _reader); // logs when it makes nothing
    if (!node) return nullptr;
    // Parents are made before their children, so the first node to get here is the root. It must
    // be known before the binding passes, which use it as a target.
    if (!_root) {
        _root = node;
        _manager->setRootNode(node);
    }
    // Kept on the node for those who find nodes by what the layout called them (tests, the autopilot).
    if (!info.member.empty()) node->setLayoutMember(info.member);
    if (!info.selector.empty()) node->setLayoutSelector(info.selector);
    // Recorded on the way down, while _postOrder is filled on the way up. For a root A with
    // children B and D, and C under B, this list is A, B, C, D and the other C, B, D, A.
    _preOrder.push_back({node, &info, loader});
    addKeyframes(info, node);
    for (const LayoutNodeInfo& childInfo : info.children) {
        // The child is laid out against the content size its parent has once loaded, not against
        // the size passed in for the parent.
        Node* child = buildNode(childInfo, node, node->getContentSize());
        // One failed child abandons the whole tree: null passes up through every level to build.
        if (!child) return nullptr;
        // The parent's loader attaches the child, and only after the child's own subtree is
        // complete.
        loader->addLoadedChild(node, child);
    }
    _postOrder.push_back({node, &info, loader});
    return node;
}

// Keyframes come grouped by timeline, then by property name; each group is converted and handed
// over as one list for this node.
void LayoutBuilder::addKeyframes(const LayoutNodeInfo& info, Node* node)
{
    for (const auto& [timeline, properties] : info.keyframes) {
        for (const auto& [name, keys] : properties) {
            TimelineProperty property = propertyOf(name);
            std::vector<TimelineKeyframe> frames;
            for (const LayoutKeyframeInfo& key : keys)
                frames.push_back(keyframeOf(property, key));
            _manager->addKeyframes(timeline, node, property, std::move(frames));
        }
    }
}

Ref* LayoutBuilder::targetOf(bool owner) const
{
    return owner ? _reader->getOwner() : _root;
}

void LayoutBuilder::assignMembers()
{
    for (const Built& built : _preOrder) {
        const LayoutNodeInfo& info = *built.info;
        if (info.member.empty()) continue;
        Ref* target = targetOf(info.memberTarget == LayoutTarget::Owner);
        // The cast also gives null for a null target, so a missing owner or one that takes no
        // members is passed over without a log line.
        if (auto* assigner = dynamic_cast<MemberVariableAssigner*>(target)) {
            assigner->onAssignCCBMemberVariable(target, info.member, built.node);
        }
    }
}

void LayoutBuilder::resolveSelectors()
{
    for (const Built& built : _preOrder) {
        const LayoutNodeInfo& info = *built.info;
        if (info.selector.empty()) continue;
        Ref* target = targetOf(info.selectorTarget == LayoutTarget::Owner);
        auto* resolver = dynamic_cast<SelectorResolver*>(target);
        // A missing target, a target that resolves no selectors and an unknown name all end as an
        // empty handler and share the log line below. The node stays in the tree without a
        // handler.
        ControlHandler handler = resolver ? resolver->onResolveCCBCCControlSelector(target, info.selector) : nullptr;
        if (!handler) {
            ENGINE_TRACE("layout file \"%s\": no handler \"%s\" for %s", _source.c_str(), info.selector.c_str(),
                         info.path.c_str());
            continue;
        }
        if (!built.loader->bindSelector(built.node, target, handler, info.controlEvents)) {
            ENGINE_TRACE("layout file \"%s\": %s takes no handler", _source.c_str(), info.path.c_str());
        }
    }
}

// Works as resolveSelectors does, but for timelines: a callback that resolves is registered at its
// time in the named sequence, and one that does not is logged and left out.
void LayoutBuilder::resolveCallbacks()
{
    for (const LayoutTimelineInfo& timeline : _document.timelines) {
        for (const LayoutCallbackInfo& callback : timeline.callbacks) {
            Ref* target = targetOf(callback.target == LayoutTarget::Owner);
            auto* resolver = dynamic_cast<SelectorResolver*>(target);
            CallFuncHandler handler =
                resolver ? resolver->onResolveCCBCCCallFuncSelector(target, callback.name) : nullptr;
            if (!handler) {
                ENGINE_TRACE("layout file \"%s\": no callback \"%s\" for timeline \"%s\"", _source.c_str(),
                             callback.name.c_str(), timeline.name.c_str());
                continue;
            }
            _manager->addCallback(timeline.name, callback.time, std::move(handler));
        }
    }
}

void LayoutBuilder::assignCustomProperties()
{
    for (const Built& built : _preOrder) {
        if (built.info->customProperties.empty()) continue;
        // Custom properties go to the node itself, not to the owner or the root as members do. A
        // node that does not take them is skipped silently.
        auto* assigner = dynamic_cast<MemberVariableAssigner*>(built.node);
        if (!assigner) continue;
        for (const auto& [name, value] : built.info->customProperties) {
            assigner->onAssignCCBCustomProperty(built.node, name, value);
        }
    }
}

// Children are told before their parents, so a listener can rely on the nodes below it having been
// notified already.
void LayoutBuilder::notifyLoaded()
{
    for (const Built& built : _postOrder) {
        // Telling a sub-layout's root again here would notify it twice.
        if (isSubLayout(*built.info)) continue; // its own read told it
        if (auto* listener = dynamic_cast<NodeLoaderListener*>(built.node))
            listener->onNodeLoaded(built.node, built.loader);
    }
}

} // namespace engine
