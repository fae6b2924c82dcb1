// The tab container on a plain node tree: where the well and the pages go,
// which page the well's reports show as pages and tabs are added, removed
// and reordered at every place relative to the front tab, where the focus
// goes, and the calls a host can get wrong, which are refused and change
// nothing.
#include "ControlTestSupport.h"

#include "UI_TabContainer.h"
#include "UI_TabItem.h"
#include "UI_TabWell.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::TabItemAction;
using zarnui::controls::UI_TabContainer;
using zarnui::controls::UI_TabView;
using zarnui::controls::UI_TabViewContainer;
using zarnui::controls::UI_TabWell;
using zarnui::ui::UI_Node;
using zarnui::ui::UI_SubView;

namespace {

UTF16String U(const std::string& s) { return UTF16String(s.begin(), s.end()); }
std::string Narrow(const UTF16String& s) { return std::string(s.begin(), s.end()); }

// A page that logs every show and hide it is told, by its name.
class LoggedPage : public UI_TabView {
public:
    LoggedPage(const std::string& name, Log* log) : mLog(log) { SetName(U(name)); }
    void UI_Show(bool show) override
    {
        if (mLog)
            mLog->push_back((show ? "show " : "hide ") + Narrow(GetName()));
        UI_TabView::UI_Show(show);
    }

private:
    Log* mLog;
};

// A page whose tab has a close box and a gripper.
class ClosablePage : public UI_TabView {
public:
    bool ShowClose() const override { return true; }
    bool ShowGripper() const override { return true; }
};

// A view inside a page that takes the focus.
class FocusChild : public UI_SubView {
public:
    bool UI_WantsKeyboardFocus() const override { return true; }
};

class TabContainerTest : public ::testing::Test {
protected:
    TabContainerTest() : root(new TimerRoot), tabs(new UI_TabContainer)
    {
        tabs->UI_SetLocalRectF(RectT<float>(0, 0, 300, 200));
        tabs->UI_Show(true);
        root->ChildPushBack(tabs);
    }
    ~TabContainerTest() override { manager.EndInputCapture(true); }

    intrusive_ptr<LoggedPage> Page(const std::string& name) { return intrusive_ptr<LoggedPage>(new LoggedPage(name, &log)); }
    void AddPages(UI_TabContainer& c, int count)
    {
        for (int i = 0; i < count; ++i)
            c.AddTab(Page(std::string(1, char('A' + i))));
    }
    // What a host does to take a page out: the page from the page container,
    // then its tab from the well.
    static intrusive_ptr<UI_Node> Remove(UI_TabContainer& c, unsigned index)
    {
        const intrusive_ptr<UI_Node> page = c.GetTabViewContainer()->ChildGet(index);
        c.GetTabViewContainer()->ChildRemove(page);
        c.GetTabWell()->RemoveTab(index);
        return page;
    }
    static void Move(UI_TabContainer& c, unsigned from, unsigned to)
    {
        c.GetTabWell()->MoveTab(from, to);
        c.GetTabViewContainer()->ChildMove(from, to);
    }
    // The tab titles in order, the front one in brackets.
    static std::string Titles(const UI_TabContainer& c)
    {
        std::string out;
        const UI_TabWell* well = c.GetTabWell();
        for (int i = 0; i < well->GetTabCount(); ++i) {
            const std::string t = Narrow(well->GetTabItem(i)->GetText());
            out += (out.empty() ? "" : " ") + (i == well->GetFrontmost() ? "[" + t + "]" : t);
        }
        return out;
    }
    // Page i carries the title of tab i, and the front tab's page is the only
    // one shown (none without tabs).
    static ::testing::AssertionResult ShowsTheFrontPageOnly(const UI_TabContainer& c)
    {
        const UI_TabWell* well = c.GetTabWell();
        if (long(c.GetTabCount()) != well->GetTabCount())
            return ::testing::AssertionFailure() << c.GetTabCount() << " pages for " << well->GetTabCount() << " tabs";
        for (unsigned long i = 0; i < c.GetTabCount(); ++i) {
            const UI_TabView* page = c.GetTabView(i);
            if (page->GetName() != well->GetTabItem(int(i))->GetText())
                return ::testing::AssertionFailure() << "page " << i << " is " << Narrow(page->GetName());
            const bool front = long(i) == well->GetFrontmost();
            if (page->UI_IsShown() != front)
                return ::testing::AssertionFailure() << "page " << Narrow(page->GetName())
                                                     << (front ? " is in front but hidden" : " is shown behind");
        }
        if (c.GetTabCount() > 0 && c.GetFrontTabIndex() >= c.GetTabCount())
            return ::testing::AssertionFailure() << "no front tab";
        return ::testing::AssertionSuccess();
    }
    std::string Joined() const
    {
        std::string out;
        for (const std::string& s : log)
            out += (out.empty() ? "" : " ") + s;
        return out;
    }

    TestNodeManager manager;
    TimerRootP root;
    intrusive_ptr<UI_TabContainer> tabs;
    Log log;
};

} // namespace

TEST_F(TabContainerTest, TheWellTopsThePageAreaInsideTheBorders)
{
    struct Case {
        float w, h;
        RectT<float> well, pageArea, page;
    } cases[] = {
        {300, 200, {1, 0, 298, 21}, {1, 21, 298, 178}, {0, 0, 298, 178}},
        {120, 50, {1, 0, 118, 21}, {1, 21, 118, 28}, {0, 0, 118, 28}},
        // Smaller than the borders and the well: nothing gets less than no room.
        {1, 10, {1, 0, 0, 21}, {1, 21, 0, 0}, {0, 0, 0, 0}},
    };
    AddPages(*tabs, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        tabs->UI_SetLocalRectF(RectT<float>(10, 20, c.w, c.h));
        EXPECT_EQ(c.well, tabs->GetTabWell()->UI_GetLocalRectF(true));
        EXPECT_EQ(c.pageArea, tabs->GetTabViewContainer()->UI_GetLocalRectF(true));
        for (unsigned long i = 0; i < tabs->GetTabCount(); ++i)
            EXPECT_EQ(c.page, tabs->GetTabView(i)->UI_GetLocalRectF(true)) << "page " << i;
    }
    EXPECT_EQ(RectT<float>(1, 0, 118, 21), tabs->LocalRectToTabWellRect(RectT<float>(1, 0, 118, 49)));
    EXPECT_EQ(RectT<float>(1, 21, 118, 28), tabs->LocalRectToTabViewRect(RectT<float>(1, 0, 118, 49)));
    tabs->UI_SetLocalRectF(RectT<float>(0, 0, 300, 200));
    EXPECT_EQ(RectT<float>(1, 0, 298, 21), tabs->GetTabWellRect());
    EXPECT_EQ(RectT<float>(1, 21, 298, 178), tabs->GetTabViewRect());
    // A page added later gets the same place.
    tabs->AddTab(Page("Late"));
    EXPECT_EQ(RectT<float>(0, 0, 298, 178), tabs->GetTabView(2)->UI_GetLocalRectF(true));
}

TEST_F(TabContainerTest, EachAddedPageComesToTheFrontShownAndFocused)
{
    std::vector<intrusive_ptr<LoggedPage>> pages;
    for (const char* name : {"One", "Two", "Three"}) {
        pages.push_back(Page(name));
        tabs->AddTab(pages.back());
    }
    EXPECT_EQ("One Two [Three]", Titles(*tabs));
    EXPECT_EQ(2u, tabs->GetFrontTabIndex());
    EXPECT_TRUE(ShowsTheFrontPageOnly(*tabs));
    EXPECT_EQ(pages[2].get(), UI_Node::UI_GetKeyboardFocusLeafNode());
    EXPECT_EQ(pages[2].get(), tabs->GetFocusedTabView());
    EXPECT_TRUE(tabs->UI_HasKeyboardFocus(false));
    EXPECT_FALSE(tabs->GetTabWell()->GetTabItem(0)->HasCloseBox()) << "a plain page asks for no close box";
    EXPECT_FALSE(tabs->GetTabWell()->GetTabItem(0)->HasGripper());
    tabs->AddTab(intrusive_ptr<UI_TabView>(new ClosablePage), 3);
    EXPECT_TRUE(tabs->GetTabWell()->GetTabItem(3)->HasCloseBox());
    EXPECT_TRUE(tabs->GetTabWell()->GetTabItem(3)->HasGripper());
    EXPECT_TRUE(tabs->GetTabWell()->GetTabItem(3)->GetText().empty()) << "a page without a name";
    Remove(*tabs, 3);

    // Added at 0 while page 0 is in front, the new page takes over.
    tabs->BringTabToFront(0);
    tabs->AddTab(Page("Zero"), 0);
    EXPECT_EQ("[Zero] One Two Three", Titles(*tabs));
    EXPECT_TRUE(ShowsTheFrontPageOnly(*tabs));
    EXPECT_FALSE(pages[0]->UI_IsShown());
    EXPECT_EQ(tabs->GetTabView(0), tabs->GetFocusedTabView());
}

TEST_F(TabContainerTest, APressShowsItsPageAndMovesTheFocusInUnlessItIsInsideAlready)
{
    AddPages(*tabs, 3);
    intrusive_ptr<FocusChild> inner(new FocusChild);
    inner->UI_SetLocalRectF(RectT<float>(5, 5, 50, 20));
    inner->UI_Show(true);
    tabs->GetTabView(1)->ChildPushBack(inner);

    tabs->HandleTabItemAction(zarnui::controls::kTabItemActionPress, 1, nullptr);
    EXPECT_EQ("A [B] C", Titles(*tabs));
    EXPECT_TRUE(ShowsTheFrontPageOnly(*tabs));
    EXPECT_EQ(tabs->GetTabView(1), UI_Node::UI_GetKeyboardFocusLeafNode());

    inner->UI_GainKeyboardFocus();
    tabs->HandleTabItemAction(zarnui::controls::kTabItemActionPress, 1, nullptr);
    EXPECT_EQ(inner.get(), UI_Node::UI_GetKeyboardFocusLeafNode()) << "the focus stays where it is inside the page";
    EXPECT_EQ(tabs->GetTabView(1), tabs->GetFocusedTabView());

    tabs->HandleTabItemAction(zarnui::controls::kTabItemActionPress, 0, nullptr);
    EXPECT_EQ(tabs->GetTabView(0), UI_Node::UI_GetKeyboardFocusLeafNode());

    // The well's other gestures leave everything alone.
    log.clear();
    for (TabItemAction a : {zarnui::controls::kTabItemActionClose, zarnui::controls::kTabItemActionWheel,
                            zarnui::controls::kTabItemActionFlyoutMenu, zarnui::controls::kTabItemActionLock,
                            zarnui::controls::kTabItemActionContextMenu, zarnui::controls::kTabItemActionMultipaneMenu})
        tabs->HandleTabItemAction(a, 2, nullptr);
    EXPECT_EQ("[A] B C", Titles(*tabs));
    EXPECT_EQ(3u, tabs->GetTabCount());
    EXPECT_EQ("", Joined());
    EXPECT_EQ(tabs->GetTabView(0), UI_Node::UI_GetKeyboardFocusLeafNode());
}

TEST_F(TabContainerTest, AddingRemovingAndMovingTabsKeepsTheFrontPageTheOnlyOneShown)
{
    typedef std::function<void(UI_TabContainer&)> Op;
    struct Case {
        const char* name;
        int pages;
        unsigned front;
        Op op;
        const char* titles;
        const char* shows;
    };
    const Case cases[] = {
        // Insertion at or before the front tab moves it along (hidden and
        // shown again at its new place) before the new page comes in front.
        {"add before the front", 4, 1, [this](UI_TabContainer& c) { c.AddTab(Page("E"), 0); },
         "[E] A B C D", "hide B show B hide B show E"},
        {"add at the front", 4, 1, [this](UI_TabContainer& c) { c.AddTab(Page("E"), 1); },
         "A [E] B C D", "hide B show B hide B show E"},
        {"add after the front", 4, 1, [this](UI_TabContainer& c) { c.AddTab(Page("E"), 2); },
         "A B [E] C D", "hide B show E"},
        {"add at the end", 4, 1, [this](UI_TabContainer& c) { c.AddTab(Page("E")); },
         "A B C D [E]", "hide B show E"},
        {"add the only tab", 0, 0, [this](UI_TabContainer& c) { c.AddTab(Page("E")); }, "[E]",
         "show E"},
        {"remove before the front", 4, 1, [](UI_TabContainer& c) { Remove(c, 0); }, "[B] C D", ""},
        {"remove the front", 4, 1, [](UI_TabContainer& c) { Remove(c, 1); }, "A [C] D", "show C"},
        {"remove after the front", 4, 1, [](UI_TabContainer& c) { Remove(c, 2); }, "A [B] D", ""},
        {"remove the first in front", 4, 0, [](UI_TabContainer& c) { Remove(c, 0); }, "[B] C D",
         "show B"},
        {"remove the last in front", 4, 3, [](UI_TabContainer& c) { Remove(c, 3); }, "A B [C]",
         "show C"},
        {"remove the only tab", 1, 0, [](UI_TabContainer& c) { Remove(c, 0); }, "", ""},
        {"move from before the front to after it", 4, 1,
         [](UI_TabContainer& c) { Move(c, 0, 2); }, "[B] C A D", ""},
        {"move the front to the end", 4, 1, [](UI_TabContainer& c) { Move(c, 1, 3); },
         "A C D [B]", ""},
        {"move the end to the start", 4, 1, [](UI_TabContainer& c) { Move(c, 3, 0); },
         "D A [B] C", ""},
        {"move behind the front", 4, 1, [](UI_TabContainer& c) { Move(c, 2, 3); }, "A [B] D C",
         ""},
        {"move the only tab onto itself", 1, 0, [](UI_TabContainer& c) { Move(c, 0, 0); }, "[A]",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        intrusive_ptr<UI_TabContainer> container(new UI_TabContainer);
        container->UI_SetLocalRectF(RectT<float>(0, 0, 300, 200));
        container->UI_Show(true);
        root->ChildPushBack(container);
        AddPages(*container, c.pages);
        if (c.pages > 0)
            container->BringTabToFront(c.front);
        log.clear();
        c.op(*container);
        EXPECT_EQ(c.titles, Titles(*container));
        EXPECT_EQ(c.shows, Joined());
        EXPECT_TRUE(ShowsTheFrontPageOnly(*container));
        root->ChildRemove(container);
    }
}

TEST_F(TabContainerTest, MisuseIsRefusedAndChangesNothing)
{
    AddPages(*tabs, 3);
    tabs->BringTabToFront(1);
    intrusive_ptr<UI_TabContainer> other(new UI_TabContainer);
    const intrusive_ptr<LoggedPage> held = Page("Held");
    other->AddTab(held);
    log.clear();
    struct Case {
        const char* name;
        std::function<void()> call;
        long code;
    } cases[] = {
        {"null page", [&] { tabs->AddTab(intrusive_ptr<UI_TabView>()); }, 25},
        {"null page at an index", [&] { tabs->AddTab(intrusive_ptr<UI_TabView>(), 0); }, 25},
        {"index past the count", [&] { tabs->AddTab(Page("X"), 4); }, 25},
        {"index far past the count", [&] { tabs->AddTab(Page("X"), ULONG_MAX); }, 25},
        {"a page another container holds", [&] { tabs->AddTab(held, 0); }, 25},
        {"the container as its own page's parent", [&] {
             intrusive_ptr<UI_TabView> page = tabs->GetTabView(0);
             tabs->AddTab(page, 0);
         }, 25},
        {"front past the end", [&] { tabs->BringTabToFront(3); }, 25},
        {"front of -1 converted", [&] { tabs->BringTabToFront(ULONG_MAX); }, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.call, 105, c.code));
        EXPECT_EQ("A [B] C", Titles(*tabs));
        EXPECT_TRUE(ShowsTheFrontPageOnly(*tabs));
        EXPECT_EQ("", Joined());
    }
    EXPECT_EQ(other->GetTabViewContainer(), held->UI_GetParentNode());

    // Reports past the end do nothing, a press included.
    for (TabItemAction a : {zarnui::controls::kTabItemActionPress, zarnui::controls::kTabItemActionBecameFrontmost,
                            zarnui::controls::kTabItemActionLeftFrontmost})
        tabs->HandleTabItemAction(a, 3, nullptr);
    EXPECT_EQ("A [B] C", Titles(*tabs));
    EXPECT_EQ("", Joined());
    EXPECT_EQ(nullptr, tabs->GetTabView(3));
    EXPECT_EQ(nullptr, tabs->GetTabView(ULONG_MAX));

    // Pages and tabs out of step (a host midway through moving a page): an
    // insertion the well cannot follow is refused before anything changes.
    const intrusive_ptr<UI_Node> page = tabs->GetTabViewContainer()->ChildGet(2);
    tabs->GetTabViewContainer()->ChildRemove(page);
    tabs->GetTabWell()->RemoveTab(2);
    tabs->GetTabWell()->RemoveTab(1);
    EXPECT_TRUE(RaisesError([&] { tabs->AddTab(Page("X"), 2); }, 105, 25));
    EXPECT_EQ(2u, tabs->GetTabCount());
    EXPECT_EQ(1, tabs->GetTabWell()->GetTabCount());

    // Children replaced by a host: the container's calls name the class error.
    intrusive_ptr<UI_TabContainer> broken(new UI_TabContainer);
    broken->ChildRemove(broken->ChildBegin());
    broken->ChildInsert(0u, intrusive_ptr<UI_Node>(new UI_SubView));
    EXPECT_TRUE(RaisesError([&] { broken->GetTabWell(); }, 105, 21));
    EXPECT_TRUE(RaisesError([&] { broken->AddTab(Page("X")); }, 105, 21));
    EXPECT_EQ(0u, broken->GetTabCount());
    intrusive_ptr<UI_TabContainer> broken2(new UI_TabContainer);
    broken2->ChildRemove(broken2->ChildBegin() + 1);
    broken2->ChildPushBack(intrusive_ptr<UI_Node>(new UI_SubView));
    EXPECT_TRUE(RaisesError([&] { broken2->GetTabViewContainer(); }, 105, 21));
    EXPECT_TRUE(RaisesError([&] { broken2->GetTabCount(); }, 105, 21));
    EXPECT_EQ(0, broken2->GetTabWell()->GetTabCount());
}

TEST_F(TabContainerTest, AWellKeptByAHostOutlivesItsContainerQuietly)
{
    AddPages(*tabs, 2);
    const intrusive_ptr<UI_Node> well = tabs->ChildGet(0);
    root->ChildRemove(tabs);
    tabs.reset();
    // Its tabs still report; nobody listens any more.
    static_cast<UI_TabWell*>(well.get())->SetFrontmost(0);
    EXPECT_EQ(0, static_cast<UI_TabWell*>(well.get())->GetFrontmost());
}
