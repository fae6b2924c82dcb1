// Node timers: a node installs a repeating timer with a period in seconds and
// an id of its choice; the window that hosts the node owns the
// UI_NodeTimerManager, whose factory makes the native timer, and the timer
// message comes back through the window to the node.
#pragma once

#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

#include <list>
#include <map>
#include <vector>

namespace zarnui {
namespace ui {

class UI_Node;

// One installed timer. The window layer's subclass owns the native timer for
// the record's lifetime.
class ZARNUI_API UI_NodeTimerData : public RefCountedObject {
public:
    UI_NodeTimerData(UI_Node* node, long id, float seconds);
    ~UI_NodeTimerData() override;

    UI_Node* GetNode() const { return mNode; }
    long GetID() const { return mID; }
    float GetPeriod() const { return mPeriod; }

private:
    UI_Node* mNode; // not owned: the node that installed the timer
    long mID;
    float mPeriod;
};

typedef std::list<UI_NodeTimerData*> NodeTimerList;

// The live timers of one window; its map holds the owning references.
class ZARNUI_API UI_NodeTimerManager {
public:
    typedef UI_NodeTimerData* (*Factory)(UI_Node* managerNode, UI_Node* node, long id, float seconds);

    UI_NodeTimerManager(UI_Node* managerNode, Factory factory);
    virtual ~UI_NodeTimerManager();

    // The node and a finite period of 0 or more are required (105/25).
    UI_NodeTimerData* CreateTimer(UI_Node* node, long id, float seconds);
    // The record when this manager holds it, else null (a stale record from
    // a native message is ignored).
    const UI_NodeTimerData* GetTimerData(UI_NodeTimerData* record) const;
    // The node's list is required (105/25).
    bool RemoveTimer(const UI_Node* node, long id, NodeTimerList* nodeTimers);
    void RemoveAllTimers(const UI_Node* node, NodeTimerList* nodeTimers);
    // Removes the timers of a node and of all its descendants (the subtree
    // is leaving the window, so none of them may fire again).
    void RemoveSubtreeTimers(UI_Node* root);
    UI_Node* GetManagerNode() const { return mManagerNode; }
    std::size_t GetTimerCount() const { return mRecords.size(); }
    // The live records, in no particular order.
    std::vector<UI_NodeTimerData*> GetTimers() const;

private:
    typedef std::map<UI_NodeTimerData*, intrusive_ptr<UI_NodeTimerData>> RecordMap;
    RecordMap::iterator GetTimerDataIter(UI_NodeTimerData* record);
    RecordMap::const_iterator GetTimerDataIter(UI_NodeTimerData* record) const;

    RecordMap mRecords;
    UI_Node* mManagerNode;
    Factory mFactory;
};

} // namespace ui
} // namespace zarnui
