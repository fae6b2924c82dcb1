// The host's tab stops for the tab-stop dialog tests: a plain list behind
// the ruler's client interface, counted so that a dialog that kept its ruler
// (and so the client) shows.
#pragma once

#include "UI_TabStopRuler.h"

#include <vector>

namespace zarntest {

class HostStops : public zarnui::controls::TabStopClientInterface {
public:
    typedef zarnui::controls::TabStopInfo TabStopInfo;

    HostStops() { ++Live(); }
    ~HostStops() override { --Live(); }

    static int& Live()
    {
        static int live = 0;
        return live;
    }

    std::vector<TabStopInfo> stops;

    TabStopInfo GetTabStop(int index) override { return stops.at(std::size_t(index)); }
    void SetTabStop(int index, TabStopInfo::JustificationType type, float position) override
    {
        const TabStopInfo stop = {type, position};
        if (std::size_t(index) == stops.size())
            stops.push_back(stop);
        else
            stops.at(std::size_t(index)) = stop;
    }
    void RemoveTabStop(int index) override { stops.erase(stops.begin() + index); }
    int GetTabStopCount() override { return int(stops.size()); }
};

} // namespace zarntest
