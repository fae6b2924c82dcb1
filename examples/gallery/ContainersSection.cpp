// The gallery row of containers: a scroll view over a grid of buttons larger
// than itself, a splitter with two coloured, labelled panes, an open section
// with a check box in it, and a placard that lines up a few labels. The
// status line tells which button was clicked, where the splitter was left
// and whether the section is open.
#include "Gallery.h"

#include "UI_Checkbox.h"
#include "UI_MessageHandler.h"
#include "UI_PlacardView.h"
#include "UI_ScrollView.h"
#include "UI_SectionView.h"
#include "UI_SplitterView.h"
#include "UI_TextButton.h"
#include "UI_Theme.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <string>

namespace gallery {

using zarnui::controls::UI_Checkbox;
using zarnui::controls::UI_PlacardView;
using zarnui::controls::UI_ScrollView;
using zarnui::controls::UI_SectionView;
using zarnui::controls::UI_SplitterView;
using zarnui::controls::UI_TextButton;
using zarnui::ui::UI_SubView;

namespace {

const PointT<float> kCellSize(120, 90);

const unsigned kLeftPaneColour = 233;  // the list background
const unsigned kRightPaneColour = 234; // the section body
const unsigned kPlacardColour = 233;
const unsigned kLabelColour = 49;

zarnui::ui::UI_MessageFunctionP Listener(const boost::function<void(zarnui::ui::UI_Message*)>& f)
{
    return boost::make_shared<zarnui::ui::UI_MessageFunction>(f);
}

// A view filled with a theme colour behind its children: the splitter's
// panes and the scroll view's content.
class ColouredView : public UI_SubView {
public:
    explicit ColouredView(unsigned colourId) : mColourId(colourId) { UI_Show(true); }
    void UI_Draw(zarnui::pinxel::Pinxel* context) const override
    {
        context->GetSurface()->FillRect(zarnui::ui::Theme::Get().GetColor(mColourId), UI_GetLocalRectF(false));
        UI_Node::UI_Draw(context);
    }

private:
    unsigned mColourId;
};

void AddChild(UI_SubView& parent, intrusive_ptr<zarnui::ui::UI_Node> child, const RectT<float>& rect)
{
    child->UI_SetLocalRectF(rect);
    child->UI_Show(true);
    parent.ChildPushBack(child);
}

GalleryLabelP Label(const wchar_t* text)
{
    return GalleryLabelP(new GalleryLabel(text, 11, false, kLabelColour, zarnui::pinxel::kTextAlignCenter));
}

// Three columns of four buttons, 276 by 150: about a fifth of it shows.
void AddScrollView(SectionGrid& grid)
{
    intrusive_ptr<ColouredView> content(new ColouredView(kLeftPaneColour));
    const float kButtonWidth = 84, kButtonHeight = 24, kStep = 36;
    SectionGrid* status = &grid;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            const std::wstring name = L"Item " + std::to_wstring(row * 3 + column + 1);
            intrusive_ptr<UI_TextButton> button(new UI_TextButton);
            button->SetText(UTF16String(name));
            button->NotifyWhenChanged(Listener([status, name](zarnui::ui::UI_Message*) {
                status->Report(UTF16String(name + L" clicked in the scroll view"));
            }));
            AddChild(*content, button,
                     RectT<float>(8 + column * (kButtonWidth + 8), 8 + row * kStep, kButtonWidth, kButtonHeight));
        }
    }
    const RectT<float> contentRect(0, 0, 8 + 3 * (kButtonWidth + 8), 8 + 4 * kStep);
    content->UI_SetLocalRectF(contentRect);
    intrusive_ptr<UI_ScrollView> view(new UI_ScrollView(0, content));
    view->UI_SetLocalRectF(RectT<float>(0, 0, kCellSize.x, kCellSize.y));
    view->SetContentRectF(contentRect);
    view->Update();
    view->UI_Show(true);
    grid.Add(view, kCellSize, L"Scroll view");
}

void AddSplitter(SectionGrid& grid)
{
    intrusive_ptr<UI_SplitterView> splitter(new UI_SplitterView(UI_SplitterView::kSplitVertical, 0.4f, 6));
    splitter->UI_SetLocalRectF(RectT<float>(0, 0, kCellSize.x, kCellSize.y));
    const struct {
        unsigned colour;
        const wchar_t* text;
    } panes[] = {{kLeftPaneColour, L"Left"}, {kRightPaneColour, L"Right"}};
    intrusive_ptr<ColouredView> views[2];
    for (int i = 0; i < 2; ++i) {
        views[i] = intrusive_ptr<ColouredView>(new ColouredView(panes[i].colour));
        GalleryLabelP label = Label(panes[i].text);
        // The label follows its pane's width as the bar moves.
        label->UI_SetLayoutBinding(UI_SubView::kBindRightToRight);
        views[i]->UI_SetLayoutsChildren(true);
        views[i]->UI_SetLocalRectF(RectT<float>(0, 0, 60, kCellSize.y));
        AddChild(*views[i], label, RectT<float>(0, 36, 60, 18));
    }
    splitter->SetTopLeftView(views[0]);
    splitter->SetBottomRightView(views[1]);
    SectionGrid* status = &grid;
    splitter->NotifyWhenSplitChanged(boost::make_shared<zarnui::controls::SplitChangedFunction>([status](float f) {
        status->Report(UTF16String(L"Splitter at " + std::to_wstring(int(std::lround(f * 100))) + L" per cent"));
    }));
    splitter->UI_Show(true);
    grid.Add(splitter, kCellSize, L"Splitter");
}

// An owner that reports each change of state; the section keeps its size.
class ReportingSection : public UI_SectionView {
public:
    ReportingSection(SectionGrid& grid) : UI_SectionView(UTF16String(L"Options"), true), mGrid(grid) {}

protected:
    void DoSetOpened(bool opened) override
    {
        UI_SectionView::DoSetOpened(opened);
        mGrid.Report(UTF16String(opened ? L"Section opened" : L"Section closed"));
    }

private:
    SectionGrid& mGrid;
};

void AddSection(SectionGrid& grid)
{
    intrusive_ptr<UI_SectionView> section(new ReportingSection(grid));
    section->UI_SetLocalRectF(RectT<float>(0, 0, kCellSize.x, kCellSize.y));
    intrusive_ptr<UI_Checkbox> box(new UI_Checkbox);
    box->SetText(UTF16String(L"Inside"));
    AddChild(*section->GetContentView(), box, RectT<float>(8, 8, 90, 18));
    intrusive_ptr<UI_TextButton> button(new UI_TextButton);
    button->SetText(UTF16String(L"Apply"));
    SectionGrid* status = &grid;
    button->NotifyWhenChanged(Listener([status](zarnui::ui::UI_Message*) {
        status->Report(UTF16String(L"Apply clicked in the section"));
    }));
    AddChild(*section->GetContentView(), button, RectT<float>(8, 36, 70, 24));
    section->UI_Show(true);
    grid.Add(section, kCellSize, L"Section");
}

// A placard as the path bar has one: labels lined up with a gap after each.
void AddPlacard(SectionGrid& grid)
{
    intrusive_ptr<UI_PlacardView> placard(
        new UI_PlacardView(UI_PlacardView::kPlacardHorizontal, 2, zarnui::ui::UI_Color(kPlacardColour), 18));
    const struct {
        const wchar_t* text;
        float length;
    } atoms[] = {{L"Disk", 32}, {L">", 12}, {L"Projects", 48}, {L">", 12}};
    for (const auto& atom : atoms)
        placard->AddChildToPlacard(Label(atom.text), atom.length);
    placard->UI_Show(true);
    const RectT<float> r = placard->UI_GetLocalRectF(false);
    grid.Add(placard, PointT<float>(r.width, r.height), L"Placard");
}

} // namespace

void FillContainers(SectionGrid& grid)
{
    AddScrollView(grid);
    AddSplitter(grid);
    AddSection(grid);
    AddPlacard(grid);
}

} // namespace gallery
