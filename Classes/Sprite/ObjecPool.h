#pragma once

#include "Reflect/ClassFactory.h"

#include <map>
#include <string>
#include <vector>

// The pool of idle objects, keyed by class name (the key an object's getClassName() yields and
// the name the class registry creates it by). T is a node (derives from engine::Node) and has
// `std::string getClassName() const`.
//
// Ownership: every object the pool hands out carries one owning reference for the taker. While
// an object lies idle, its list holds a second reference; an object given back keeps its owning
// reference inside the pool, and emptying the pool drops both. An idle object may stay on its
// parent (a drop element stays on the map); one the pool drops leaves its parent as well, so no
// parent keeps it alive after the pool let it go.
template <typename T>
class ObjecPool {
public:
    ObjecPool() = default;
    ~ObjecPool() { releasePool(); }
    ObjecPool(const ObjecPool&) = delete;
    ObjecPool& operator=(const ObjecPool&) = delete;

    // The most recently filed idle object of `key`, else a new one made by the class registry;
    // the caller receives the owning reference. Null when the registry cannot make one (a new key
    // still gets its empty list).
    T* getObjecForPool(const std::string& key);
    // Files `object` under its getClassName(); an object already filed is moved to the end, so it
    // is idle once. The pool takes over the caller's owning reference. Null is ignored.
    void putObjecToPool(T* object);
    // Brings every list of the wanted counts (in key order, empty keys skipped) to its count, then
    // drops the lists of the keys the wanted counts do not name.
    void initPool();
    // Drops every idle object and forgets every key; the wanted counts stay.
    void releasePool();

    // Replaces the wanted counts (key -> number of idle objects; a negative number counts as 0).
    void setCountMap(const std::map<std::string, int>& counts) { _countMap = counts; }
    const std::map<std::string, int>& getCountMap() const { return _countMap; }

    bool hasKey(const std::string& key) const { return _idleMap.count(key) != 0; }
    // Idle objects of `key` (0 for an unknown key).
    std::size_t getIdleCount(const std::string& key) const;
    std::size_t getKeyCount() const { return _idleMap.size(); }
    // Idle objects of every key together.
    std::size_t getIdleTotal() const;
    // Calls `visit(const T*)` for every idle object, in key order.
    template <typename F> void forEachIdle(F visit) const
    {
        for (const auto& entry : _idleMap) {
            for (const T* object : entry.second) visit(object);
        }
    }
    // Whether `object` lies idle under its key.
    bool isIdle(const T* object) const;

    // Empties the pool and the wanted counts. Tests only.
    void resetForTest()
    {
        releasePool();
        _countMap.clear();
    }

private:
    // A new object from the registry with the owning reference taken, or null.
    static T* create(const std::string& key);
    // Takes `object` off its parent and drops the list's and the owning reference.
    static void drop(T* object);
    // Drops each object of the list, last first.
    static void dropAll(std::vector<T*>& list);

    std::map<std::string, std::vector<T*>> _idleMap;
    std::map<std::string, int> _countMap;
};

template <typename T>
T* ObjecPool<T>::create(const std::string& key)
{
    T* object = ClassFactory::getInstance()->getClassByName<T>(key);
    if (object) object->retain();
    return object;
}

template <typename T>
T* ObjecPool<T>::getObjecForPool(const std::string& key)
{
    std::vector<T*>& list = _idleMap[key];
    if (list.empty()) return create(key);
    // The list's reference becomes the taker's owning reference once the owning one is handed on.
    T* object = list.back();
    list.pop_back();
    object->release();
    return object;
}

template <typename T>
void ObjecPool<T>::putObjecToPool(T* object)
{
    if (!object) return;
    std::vector<T*>& list = _idleMap[object->getClassName()];
    object->retain();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it == object) {
            list.erase(it);
            object->release();
            break;
        }
    }
    list.push_back(object);
}

template <typename T>
void ObjecPool<T>::initPool()
{
    for (const auto& [key, wanted] : _countMap) {
        if (key.empty()) continue;
        const std::size_t target = wanted > 0 ? static_cast<std::size_t>(wanted) : 0;
        std::vector<T*>& list = _idleMap[key];
        while (list.size() > target) {
            T* object = list.back();
            list.pop_back();
            drop(object);
        }
        while (list.size() < target) {
            T* object = create(key);
            if (!object) break;
            object->retain();
            list.push_back(object);
        }
    }
    for (auto it = _idleMap.begin(); it != _idleMap.end();) {
        if (_countMap.count(it->first)) {
            ++it;
            continue;
        }
        std::vector<T*> list;
        list.swap(it->second);
        it = _idleMap.erase(it);
        dropAll(list);
    }
}

template <typename T>
void ObjecPool<T>::releasePool()
{
    std::map<std::string, std::vector<T*>> old;
    old.swap(_idleMap);
    for (auto& entry : old) dropAll(entry.second);
}

template <typename T>
void ObjecPool<T>::dropAll(std::vector<T*>& list)
{
    while (!list.empty()) {
        T* object = list.back();
        list.pop_back();
        drop(object);
    }
}

template <typename T>
void ObjecPool<T>::drop(T* object)
{
    object->removeFromParent();
    object->release();
    object->release();
}

template <typename T>
std::size_t ObjecPool<T>::getIdleCount(const std::string& key) const
{
    auto it = _idleMap.find(key);
    return it == _idleMap.end() ? 0 : it->second.size();
}

template <typename T>
std::size_t ObjecPool<T>::getIdleTotal() const
{
    std::size_t total = 0;
    for (const auto& entry : _idleMap) total += entry.second.size();
    return total;
}

template <typename T>
bool ObjecPool<T>::isIdle(const T* object) const
{
    if (!object) return false;
    auto it = _idleMap.find(object->getClassName());
    if (it == _idleMap.end()) return false;
    for (const T* idle : it->second) {
        if (idle == object) return true;
    }
    return false;
}
