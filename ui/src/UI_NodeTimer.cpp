#include "UI_NodeTimer.h"

#include "UI_Node.h"

#include "ErrorSupport.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zarnui {
namespace ui {

UI_NodeTimerData::UI_NodeTimerData(UI_Node* node, long id, float seconds) : mNode(node), mID(id), mPeriod(seconds) {}

UI_NodeTimerData::~UI_NodeTimerData() {}

UI_NodeTimerManager::UI_NodeTimerManager(UI_Node* managerNode, Factory factory)
    : mManagerNode(managerNode), mFactory(factory)
{
}

UI_NodeTimerManager::~UI_NodeTimerManager() {}

UI_NodeTimerData* UI_NodeTimerManager::CreateTimer(UI_Node* node, long id, float seconds)
{
    ZARN_REQUIRE(node && std::isfinite(seconds) && seconds >= 0);
    UI_NodeTimerData* record = mFactory ? mFactory(mManagerNode, node, id, seconds)
                                        : new UI_NodeTimerData(node, id, seconds);
    mRecords[record] = intrusive_ptr<UI_NodeTimerData>(record);
    return record;
}

UI_NodeTimerManager::RecordMap::iterator UI_NodeTimerManager::GetTimerDataIter(UI_NodeTimerData* record)
{
    RecordMap::iterator it = mRecords.find(record);
    return (it != mRecords.end() && it->second.get() == record) ? it : mRecords.end();
}

UI_NodeTimerManager::RecordMap::const_iterator UI_NodeTimerManager::GetTimerDataIter(UI_NodeTimerData* record) const
{
    RecordMap::const_iterator it = mRecords.find(record);
    return (it != mRecords.end() && it->second.get() == record) ? it : mRecords.end();
}

const UI_NodeTimerData* UI_NodeTimerManager::GetTimerData(UI_NodeTimerData* record) const
{
    RecordMap::const_iterator it = GetTimerDataIter(record);
    return it == mRecords.end() ? nullptr : it->second.get();
}

bool UI_NodeTimerManager::RemoveTimer(const UI_Node*, long id, NodeTimerList* nodeTimers)
{
    ZARN_REQUIRE(nodeTimers != nullptr);
    for (UI_NodeTimerData* record : *nodeTimers) {
        RecordMap::iterator it = GetTimerDataIter(record);
        if (it == mRecords.end() || record->GetID() != id)
            continue;
        nodeTimers->remove(record);
        mRecords.erase(it); // the last reference ends the record and its native timer
        return true;
    }
    return false;
}

void UI_NodeTimerManager::RemoveAllTimers(const UI_Node*, NodeTimerList* nodeTimers)
{
    ZARN_REQUIRE(nodeTimers != nullptr);
    while (!nodeTimers->empty()) {
        UI_NodeTimerData* record = nodeTimers->front();
        nodeTimers->pop_front();
        RecordMap::iterator it = GetTimerDataIter(record);
        if (it != mRecords.end())
            mRecords.erase(it);
    }
}

std::vector<UI_NodeTimerData*> UI_NodeTimerManager::GetTimers() const
{
    std::vector<UI_NodeTimerData*> records;
    records.reserve(mRecords.size());
    for (const auto& entry : mRecords)
        records.push_back(entry.first);
    return records;
}

void UI_NodeTimerManager::RemoveSubtreeTimers(UI_Node* root)
{
    ZARN_REQUIRE(root != nullptr);
    std::vector<UI_NodeTimerData*> doomed;
    for (const auto& entry : mRecords) {
        UI_Node* node = entry.second->GetNode();
        if (node == root || (node && node->UI_IsChildOf(*root)))
            doomed.push_back(entry.first);
    }
    for (UI_NodeTimerData* record : doomed) {
        record->GetNode()->mTimers.remove(record);
        mRecords.erase(record);
    }
}

} // namespace ui
} // namespace zarnui
