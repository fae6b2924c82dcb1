// The gallery row of layout definitions: a small form that is no code but
// a definition, prop.map text naming an adapter and its sections for every
// node, built into a fresh tree and laid out automatically: a label and a
// name field in a row, a check box, and a row of a popup and a button. The
// ids in the definition find the controls that the host listens to; the
// status line reports the check box and, for Apply, the whole form.
#include "Gallery.h"

#include "OSSupplier.h"
#include "UI_Checkbox.h"
#include "UI_ControlMessages.h"
#include "UI_NodeArchive.h"
#include "UI_Popup.h"
#include "UI_TextButton.h"
#include "UI_TextEdit.h"

#include <boost/make_shared.hpp>

#include <string>

namespace gallery
{

using zarnui::UTF8String;
using zarnui::controls::UI_Checkbox;
using zarnui::controls::UI_Popup;
using zarnui::controls::UI_TextButton;
using zarnui::controls::UI_TextEdit;
using zarnui::ui::UI_Message;
using zarnui::ui::UI_MessageFunction;
using zarnui::ui::UI_NodeIDMap;

namespace
{

// Only the keys that differ from the adapters' defaults: an absent "visible"
// would hide a node and an absent "enabled" disable a control. The texts are
// localisation keys; without a translation each shows the text after "=".
const char kFormDefinition[] = R"xml(<?xml version='1.0'?>
<prop.map version="4"><prop.list>
<prop.pair><key>UINodeArchive</key><int type="unsigned" size="32">1</int></prop.pair>
<prop.pair><key>root</key><prop.list>
  <prop.pair><key>adapter</key><ustring>zarnui::ui::UI_LayoutView</ustring></prop.pair>
  <prop.pair><key>sections</key><prop.list>
    <prop.pair><key>count</key><int type="unsigned" size="32">3</int></prop.pair>
    <prop.pair><key>section-0</key><prop.list>
      <prop.pair><key>sectionName</key><ustring>zarnui::ui::UI_LayoutView</ustring></prop.pair>
      <prop.pair><key>children</key><prop.list>
        <prop.pair><key>count</key><int type="unsigned" size="32">3</int></prop.pair>
        <prop.pair><key>child-0</key><prop.list>
          <prop.pair><key>adapter</key><ustring>zarnui::ui::UI_LayoutView</ustring></prop.pair>
          <prop.pair><key>sections</key><prop.list>
            <prop.pair><key>count</key><int type="unsigned" size="32">3</int></prop.pair>
            <prop.pair><key>section-0</key><prop.list>
              <prop.pair><key>sectionName</key><ustring>zarnui::ui::UI_LayoutView</ustring></prop.pair>
              <prop.pair><key>children</key><prop.list>
                <prop.pair><key>count</key><int type="unsigned" size="32">2</int></prop.pair>
                <prop.pair><key>child-0</key><prop.list>
                  <prop.pair><key>adapter</key><ustring>zarnui::controls::UI_StaticText</ustring></prop.pair>
                  <prop.pair><key>sections</key><prop.list>
                    <prop.pair><key>count</key><int type="unsigned" size="32">3</int></prop.pair>
                    <prop.pair><key>section-0</key><prop.list>
                      <prop.pair><key>sectionName</key><ustring>zarnui::controls::UI_StaticText</ustring></prop.pair>
                      <prop.pair><key>text</key><ustring>$$$/zarnui/gallery/LayoutDefinitions/Name=Name</ustring></prop.pair>
                    </prop.list></prop.pair>
                    <prop.pair><key>section-1</key><prop.list>
                      <prop.pair><key>sectionName</key><ustring>zarnui::controls::UI_ControlView</ustring></prop.pair>
                      <prop.pair><key>enabled</key><true/></prop.pair>
                    </prop.list></prop.pair>
                    <prop.pair><key>section-2</key><prop.list>
                      <prop.pair><key>sectionName</key><ustring>zarnui::ui::UI_Node</ustring></prop.pair>
                      <prop.pair><key>bounds</key><prop.list><prop.pair><key>.aptype</key><int type="signed" size="32">1</int></prop.pair>
                        <prop.pair><key>left</key><float>0</float></prop.pair><prop.pair><key>top</key><float>3</float></prop.pair>
                        <prop.pair><key>width</key><float>40</float></prop.pair><prop.pair><key>height</key><float>16</float></prop.pair></prop.list></prop.pair>
                      <prop.pair><key>visible</key><true/></prop.pair>
                    </prop.list></prop.pair>
                  </prop.list></prop.pair>
                </prop.list></prop.pair>
                <prop.pair><key>child-1</key><prop.list>
                  <prop.pair><key>adapter</key><ustring>zarnui::controls::UI_TextEdit_S</ustring></prop.pair>
                  <prop.pair><key>sections</key><prop.list>
                    <prop.pair><key>count</key><int type="unsigned" size="32">2</int></prop.pair>
                    <prop.pair><key>section-0</key><prop.list>
                      <prop.pair><key>sectionName</key><ustring>zarnui::controls::UI_ControlView</ustring></prop.pair>
                      <prop.pair><key>enabled</key><true/></prop.pair>
                    </prop.list></prop.pair>
                    <prop.pair><key>section-1</key><prop.list>
                      <prop.pair><key>sectionName</key><ustring>zarnui::ui::UI_Node</ustring></prop.pair>
                      <prop.pair><key>bounds</key><prop.list><prop.pair><key>.aptype</key><int type="signed" size="32">1</int></prop.pair>
                        <prop.pair><key>left</key><float>48</float></prop.pair><prop.pair><key>top</key><float>0</float></prop.pair>
                        <prop.pair><key>width</key><float>182</float></prop.pair><prop.pair><key>height</key><float>22</float></prop.pair></prop.list></prop.pair>
                      <prop.pair><key>visible</key><true/></prop.pair>
                      <prop.pair><key>id</key><string>name</string></prop.pair>
                    </prop.list></prop.pair>
                  </prop.list></prop.pair>
                </prop.list></prop.pair>
              </prop.list></prop.pair>
            </prop.list></prop.pair>
            <prop.pair><key>section-1</key><prop.list>
              <prop.pair><key>sectionName</key><ustring>zarnui::ui::UI_SubView</ustring></prop.pair>
              <prop.pair><key>AutoLayout</key><true/></prop.pair>
              <prop.pair><key>AutoLayout_Horizontal</key><true/></prop.pair>
              <prop.pair><key>AutoLayout_MaintainMargins</key><true/></prop.pair>
            </prop.list></prop.pair>
            <prop.pair><key>section-2</key><prop.list>
              <prop.pair><key>sectionName</key><ustring>zarnui::ui::UI_Node</ustring></prop.pair>
              <prop.pair><key>bounds</key><prop.list><prop.pair><key>.aptype</key><int type="signed" size="32">1</int></prop.pair>
                <prop.pair><key>left</key><float>0</float></prop.pair><prop.pair><key>top</key><float>0</float></prop.pair>
                <prop.pair><key>width</key><float>230</float></prop.pair><prop.pair><key>height</key><float>22</float></prop.pair></prop.list></prop.pair>
              <prop.pair><key>visible</key><true/></prop.pair>
            </prop.list></prop.pair>
          </prop.list></prop.pair>
        </prop.list></prop.pair>
        <prop.pair><key>child-1</key><prop.list>
          <prop.pair><key>adapter</key><ustring>zarnui::controls::UI_Checkbox</ustring></prop.pair>
          <prop.pair><key>sections</key><prop.list>
            <prop.pair><key>count</key><int type="unsigned" size="32">3</int></prop.pair>
            <prop.pair><key>section-0</key><prop.list>
              <prop.pair><key>sectionName</key><ustring>zarnui::controls::UI_Checkbox</ustring></prop.pair>
              <prop.pair><key>text</key><ustring>$$$/zarnui/gallery/LayoutDefinitions/Remember=Remember me</ustring></prop.pair>
            </prop.list></prop.pair>
            <prop.pair><key>section-1</key><prop.list>
              <prop.pair><key>sectionName</key><ustring>zarnui::controls::UI_ControlView</ustring></prop.pair>
              <prop.pair><key>enabled</key><true/></prop.pair>
            </prop.list></prop.pair>
            <prop.pair><key>section-2</key><prop.list>
              <prop.pair><key>sectionName</key><ustring>zarnui::ui::UI_Node</ustring></prop.pair>
              <prop.pair><key>bounds</key><prop.list><prop.pair><key>.aptype</key><int type="signed" size="32">1</int></prop.pair>
                <prop.pair><key>left</key><float>0</float></prop.pair><prop.pair><key>top</key><float>30</float></prop.pair>
                <prop.pair><key>width</key><float>140</float></prop.pair><prop.pair><key>height</key><float>16</float></prop.pair></prop.list></prop.pair>
              <prop.pair><key>visible</key><true/></prop.pair>
              <prop.pair><key>id</key><string>remember</string></prop.pair>
            </prop.list></prop.pair>
          </prop.list></prop.pair>
        </prop.list></prop.pair>
        <prop.pair><key>child-2</key><prop.list>
          <prop.pair><key>adapter</key><ustring>zarnui::ui::UI_LayoutView</ustring></prop.pair>
          <prop.pair><key>sections</key><prop.list>
            <prop.pair><key>count</key><int type="unsigned" size="32">3</int></prop.pair>
            <prop.pair><key>section-0</key><prop.list>
              <prop.pair><key>sectionName</key><ustring>zarnui::ui::UI_LayoutView</ustring></prop.pair>
              <prop.pair><key>children</key><prop.list>
                <prop.pair><key>count</key><int type="unsigned" size="32">2</int></prop.pair>
                <prop.pair><key>child-0</key><prop.list>
                  <prop.pair><key>adapter</key><ustring>zarnui::controls::UI_Popup</ustring></prop.pair>
                  <prop.pair><key>sections</key><prop.list>
                    <prop.pair><key>count</key><int type="unsigned" size="32">3</int></prop.pair>
                    <prop.pair><key>section-0</key><prop.list>
                      <prop.pair><key>sectionName</key><ustring>zarnui::controls::UI_Popup</ustring></prop.pair>
                      <prop.pair><key>drawDivider</key><true/></prop.pair>
                      <prop.pair><key>popupItems</key><array>
                        <array.type><ustring/></array.type>
                        <ustring>$$$/zarnui/gallery/LayoutDefinitions/Small=Small</ustring>
                        <ustring>$$$/zarnui/gallery/LayoutDefinitions/Medium=Medium</ustring>
                        <ustring>$$$/zarnui/gallery/LayoutDefinitions/Large=Large</ustring>
                      </array></prop.pair>
                    </prop.list></prop.pair>
                    <prop.pair><key>section-1</key><prop.list>
                      <prop.pair><key>sectionName</key><ustring>zarnui::controls::UI_ControlView</ustring></prop.pair>
                      <prop.pair><key>enabled</key><true/></prop.pair>
                    </prop.list></prop.pair>
                    <prop.pair><key>section-2</key><prop.list>
                      <prop.pair><key>sectionName</key><ustring>zarnui::ui::UI_Node</ustring></prop.pair>
                      <prop.pair><key>bounds</key><prop.list><prop.pair><key>.aptype</key><int type="signed" size="32">1</int></prop.pair>
                        <prop.pair><key>left</key><float>0</float></prop.pair><prop.pair><key>top</key><float>0</float></prop.pair>
                        <prop.pair><key>width</key><float>120</float></prop.pair><prop.pair><key>height</key><float>22</float></prop.pair></prop.list></prop.pair>
                      <prop.pair><key>visible</key><true/></prop.pair>
                      <prop.pair><key>id</key><string>size</string></prop.pair>
                    </prop.list></prop.pair>
                  </prop.list></prop.pair>
                </prop.list></prop.pair>
                <prop.pair><key>child-1</key><prop.list>
                  <prop.pair><key>adapter</key><ustring>zarnui::controls::UI_TextButton</ustring></prop.pair>
                  <prop.pair><key>sections</key><prop.list>
                    <prop.pair><key>count</key><int type="unsigned" size="32">3</int></prop.pair>
                    <prop.pair><key>section-0</key><prop.list>
                      <prop.pair><key>sectionName</key><ustring>zarnui::controls::UI_TextButton</ustring></prop.pair>
                      <prop.pair><key>text</key><ustring>$$$/zarnui/gallery/LayoutDefinitions/Apply=Apply</ustring></prop.pair>
                    </prop.list></prop.pair>
                    <prop.pair><key>section-1</key><prop.list>
                      <prop.pair><key>sectionName</key><ustring>zarnui::controls::UI_ControlView</ustring></prop.pair>
                      <prop.pair><key>enabled</key><true/></prop.pair>
                    </prop.list></prop.pair>
                    <prop.pair><key>section-2</key><prop.list>
                      <prop.pair><key>sectionName</key><ustring>zarnui::ui::UI_Node</ustring></prop.pair>
                      <prop.pair><key>bounds</key><prop.list><prop.pair><key>.aptype</key><int type="signed" size="32">1</int></prop.pair>
                        <prop.pair><key>left</key><float>150</float></prop.pair><prop.pair><key>top</key><float>0</float></prop.pair>
                        <prop.pair><key>width</key><float>80</float></prop.pair><prop.pair><key>height</key><float>22</float></prop.pair></prop.list></prop.pair>
                      <prop.pair><key>visible</key><true/></prop.pair>
                      <prop.pair><key>id</key><string>apply</string></prop.pair>
                    </prop.list></prop.pair>
                  </prop.list></prop.pair>
                </prop.list></prop.pair>
              </prop.list></prop.pair>
            </prop.list></prop.pair>
            <prop.pair><key>section-1</key><prop.list>
              <prop.pair><key>sectionName</key><ustring>zarnui::ui::UI_SubView</ustring></prop.pair>
              <prop.pair><key>AutoLayout</key><true/></prop.pair>
              <prop.pair><key>AutoLayout_Horizontal</key><true/></prop.pair>
              <prop.pair><key>AutoLayout_MaintainMargins</key><true/></prop.pair>
            </prop.list></prop.pair>
            <prop.pair><key>section-2</key><prop.list>
              <prop.pair><key>sectionName</key><ustring>zarnui::ui::UI_Node</ustring></prop.pair>
              <prop.pair><key>bounds</key><prop.list><prop.pair><key>.aptype</key><int type="signed" size="32">1</int></prop.pair>
                <prop.pair><key>left</key><float>0</float></prop.pair><prop.pair><key>top</key><float>54</float></prop.pair>
                <prop.pair><key>width</key><float>230</float></prop.pair><prop.pair><key>height</key><float>22</float></prop.pair></prop.list></prop.pair>
              <prop.pair><key>visible</key><true/></prop.pair>
            </prop.list></prop.pair>
          </prop.list></prop.pair>
        </prop.list></prop.pair>
      </prop.list></prop.pair>
    </prop.list></prop.pair>
    <prop.pair><key>section-1</key><prop.list>
      <prop.pair><key>sectionName</key><ustring>zarnui::ui::UI_SubView</ustring></prop.pair>
      <prop.pair><key>AutoLayout</key><true/></prop.pair>
      <prop.pair><key>AutoLayout_Horizontal</key><false/></prop.pair>
      <prop.pair><key>AutoLayout_MaintainMargins</key><true/></prop.pair>
    </prop.list></prop.pair>
    <prop.pair><key>section-2</key><prop.list>
      <prop.pair><key>sectionName</key><ustring>zarnui::ui::UI_Node</ustring></prop.pair>
      <prop.pair><key>bounds</key><prop.list><prop.pair><key>.aptype</key><int type="signed" size="32">1</int></prop.pair>
        <prop.pair><key>left</key><float>0</float></prop.pair><prop.pair><key>top</key><float>0</float></prop.pair>
        <prop.pair><key>width</key><float>230</float></prop.pair><prop.pair><key>height</key><float>84</float></prop.pair></prop.list></prop.pair>
      <prop.pair><key>visible</key><true/></prop.pair>
    </prop.list></prop.pair>
  </prop.list></prop.pair>
</prop.list></prop.pair>
</prop.list></prop.map>
)xml";

// Looks up a control of the built form by the id its definition gives it, as the type the caller
// wants to use. The result is null both for an id that is not in the map and for a node that is
// not a T, so one null test by the caller covers a misspelt id and a changed adapter alike. The
// pointer is a plain one that keeps nothing alive: it is good only as long as the tree that holds
// the node.
template <class T>
T* Find(const UI_NodeIDMap& ids, const char* id)
{
    // A lookup with find leaves the map as it was. Indexing, as the standard maps do it, would add
    // an empty entry for an unknown id and could not be used on a const map.
    const UI_NodeIDMap::const_iterator found = ids.find(id);
    // The test for the end comes first because the end iterator must not be dereferenced. The cast
    // is checked at run time and also accepts a class derived from T; a null pointer stored in the
    // map simply stays null.
    return found == ids.end() ? nullptr : dynamic_cast<T*>(found->second);
}

// The word for the box's state in both status messages. It returns a std::wstring and not a
// character pointer, because the callers join it to wide literals with +, and two plain pointers
// cannot be added.
std::wstring OnOff(const UI_Checkbox& box)
{
    // Only the on value reads as "on"; every other value, a mixed one included, reads as "off".
    return box.GetValue() == zarnui::controls::kCheckboxValueOn ? L"on" : L"off";
}

} // namespace

// Builds the form from its text, finds the four controls by id, gives the popup a first choice,
// connects the two handlers and puts the whole tree into the grid as a single control. It is all
// or nothing: if the build gives no tree or one control cannot be found, the function returns
// before it connects or adds anything. The handlers run long after this function has returned, so
// they capture copies of pointers and never refer to its locals.
void FillLayoutDefinitions(SectionGrid& grid)
{
    // Filled by the build with the nodes that carry an "id" key; in this definition those are
    // name, remember, size and apply. The map holds plain pointers and is needed only for the
    // lookups below. It goes away with this function, which does not matter to the handlers, since
    // they copy the pointers they need.
    UI_NodeIDMap ids;
    // Declared outside the block so that the tree outlives the builder and the supplier, which are
    // needed only while it is being built. This counted reference is also what keeps the four
    // controls alive until the grid is handed the form.
    intrusive_ptr<zarnui::ui::UI_Node> form;
    {
        // The layout measures the texts before the form has a window.
        const intrusive_ptr<zarnui::pinxel::SupplierInterface> measure(new zarnui::pinxel::OSSupplier);
        // The builder gets the definition as UTF-8 text. The raw string opens directly with the
        // XML declaration, because XML allows nothing before it, not even a line break. Keep the
        // numbering in step when editing the definition: every count there equals the number of
        // entries beside it, and these are numbered from zero, so the root's count of 3 goes with
        // child-0, child-1 and child-2.
        const intrusive_ptr<zarnui::ui::UI_NodeBuilder> builder(
            new zarnui::ui::UI_NodeBuilder(UTF8String(kFormDefinition)));
        // One call gives two results: the root of the tree is returned, and ids receives the named
        // nodes inside it. The map must therefore not be read before this line.
        form = builder->Build(measure.get(), ids, zarnui::ui::UI_NodeFactory());
    }
    // The string has to match the id in the definition letter for letter. If it is renamed in one
    // place only, the lookup gives null and the gallery shows no form at all.
    UI_TextButton* apply = Find<UI_TextButton>(ids, "apply");
    // This pointer serves both handlers: the check box reports its own changes, and Apply reads
    // its state again for the summary.
    UI_Checkbox* remember = Find<UI_Checkbox>(ids, "remember");
    // The definition names the adapter UI_TextEdit_S here, while the lookup asks for UI_TextEdit.
    // The lookup goes by the class of the object that was built, not by the adapter's name.
    UI_TextEdit* name = Find<UI_TextEdit>(ids, "name");
    // The popup has no handler of its own, and neither has the name field, so a change to either
    // shows in the status line only at the next Apply.
    UI_Popup* size = Find<UI_Popup>(ids, "size");
    // All the pointers are tested together before the first use, because the Apply handler reads
    // three of the controls without testing them again. On a failure the section stays empty, and
    // the local reference to whatever was built is dropped on return.
    if (!form || !apply || !remember || !name || !size)
        return;
    // The definition holds the popup's items, not its choice.
    size->SetValue(1);
    // SectionGrid is abstract and so cannot be captured by value; a pointer to it can. The grid
    // has to live as long as the controls can still send messages, since both handlers report
    // through it.
    SectionGrid* status = &grid;
    // The handler captures the check box as a plain pointer on purpose: a counted one, held by a
    // handler that the box itself keeps, would form a cycle, and the box would never be freed. The
    // message goes unused, as the new state is read from the box.
    remember->NotifyWhenChanged(boost::make_shared<UI_MessageFunction>([status, remember](UI_Message*) {
        // Ticking the box gives: Form: “Remember me” is on. The label is written out here, apart
        // from the localisation key in the definition, so a new wording there has to be repeated
        // here.
        status->Report(UTF16String(L"Form: \u201cRemember me\u201d is " + OnOff(*remember)));
    }));
    // Apply is the one place where the three inputs are read together. They are captured as
    // pointers and not as values, so each click reports what the form holds at that moment and not
    // what it held when the gallery was built.
    apply->NotifyWhenChanged(boost::make_shared<UI_MessageFunction>([status, remember, name, size](UI_Message*) {
        // With Ann typed, Medium chosen and the box ticked this reads: Form applied: name “Ann”,
        // Medium, remember me on. An empty name is not refused; it just leaves the quotes with
        // nothing between them. The conversions to wide strings let the parts be joined with +
        // before the whole becomes one UTF16String.
        status->Report(UTF16String(L"Form applied: name \u201c" + name->GetValue().ToWString() + L"\u201d, " +
                                   size->GetValueString().ToWString() + L", remember me " + OnOff(*remember)));
    }));
    // The size is read back from the built form and not repeated from the definition, since the
    // layout measures the texts and may change it. The definition starts from 230 by 84: rows of
    // 22, 16 and 22 at 0, 30 and 54 leave gaps of 8, and the last row ends at 76, which leaves 8
    // below it.
    const zarnui::RectT<float> bounds = form->UI_GetLocalRectF(false);
    // Only the root is added; the rows and controls come with it as its children, so the form has
    // one place and one caption. The caption label handed back is dropped, because this section
    // never changes it. Once the function returns, its own reference to the tree is gone, and the
    // pointers in the handlers rely on the tree being kept elsewhere.
    grid.Add(form, PointT<float>(bounds.width, bounds.height), L"A form read from a definition");
}

} // namespace gallery
