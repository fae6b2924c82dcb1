#include "UI_KeyframeTheme.h"

#include "PinxelColorConversions.h"
#include "StringStreams.h"

#include <cmath>
#include <set>

namespace zarnui {
namespace ui {

KeyframeThemeEditor::KeyframeThemeEditor(unsigned colorCount, unsigned fontCount)
    : Theme(colorCount, fontCount), mStrictMode(false)
{
}

KeyframeThemeEditor::~KeyframeThemeEditor() {}

bool KeyframeThemeEditor::HasColor(unsigned id) const
{
    return HasColorTrack(id);
}

const pinxel::ColorRGBA& KeyframeThemeEditor::GetColor(unsigned id) const
{
    return Theme::GetColor(id);
}

bool KeyframeThemeEditor::HasColorTrack(unsigned id) const
{
    return mTracks.find(id) != mTracks.end();
}

KeyframeThemeEditor::Track& KeyframeThemeEditor::GetColorTrack(unsigned id)
{
    return mTracks[id];
}

const KeyframeThemeEditor::Track& KeyframeThemeEditor::GetColorTrack(unsigned id) const
{
    return mTracks[id];
}

void KeyframeThemeEditor::SetColorTrack(unsigned id, const Track& track)
{
    Track& own = mTracks[id];
    if (&own != &track)
        own = track;
}

void KeyframeThemeEditor::SetColorKeyValue(unsigned id, float position, const KeyValue& value)
{
    mTracks[id][position] = value;
}

void KeyframeThemeEditor::ClearColorKeyValue(unsigned id)
{
    mTracks[id].clear();
}

void KeyframeThemeEditor::ClearColorKeyValues()
{
    mTracks.clear();
}

bool KeyframeThemeEditor::GetIndependent(unsigned id) const
{
    const std::map<unsigned, bool>::const_iterator it = mIndependent.find(id);
    return it != mIndependent.end() && it->second;
}

void KeyframeThemeEditor::SetIndependent(unsigned id, bool independent)
{
    mIndependent[id] = independent;
}

void KeyframeThemeEditor::DoSetBrightness(float brightness)
{
    Theme::DoSetBrightness(brightness);
    const float stored = DoGetBrightness();
    for (const auto& entry : mTracks) {
        if (GetIndependent(entry.first))
            continue;
        pinxel::ColorRGBA out(0, 0, 0, 1);
        InterpolateColor(entry.first, stored, out);
        SetColor(entry.first, out);
    }
}

namespace {

float Clamp01(float x)
{
    return x < 0 ? 0 : (x > 1 ? 1 : x);
}

} // namespace

void KeyframeThemeEditor::InterpolateColor(unsigned id, float brightness, pinxel::ColorRGBA& out) const
{
    const std::map<unsigned, Track>::const_iterator found = mTracks.find(id);
    if (found == mTracks.end() || found->second.empty())
        return;
    const Track& track = found->second;

    KeyValue value;
    const Track::const_iterator next = track.upper_bound(brightness);
    if (next == track.end()) {
        value = track.rbegin()->second;
    } else if (next == track.begin()) {
        value = next->second;
    } else {
        const Track::const_iterator previous = std::prev(next);
        const KeyValue& k0 = previous->second;
        const KeyValue& k1 = next->second;
        if (k0.hold) {
            value = k0;
        } else {
            // The hue blends as a plain number: 350 to 10 passes through 180.
            const float f = (brightness - previous->first) / (next->first - previous->first);
            value.h = k0.h + f * (k1.h - k0.h);
            value.s = k0.s + f * (k1.s - k0.s);
            value.v = k0.v + f * (k1.v - k0.v);
            value.a = k0.a + f * (k1.a - k0.a);
        }
    }

    const float hue = std::fmod(std::trunc(value.h), 360.0f);
    out = pinxel::HSBtoRGB(hue, Clamp01(value.s), Clamp01(value.v), Clamp01(value.a));
}

float KeyframeThemeEditor::GetSourceBrightness(unsigned id, const pinxel::ColorRGBA& colour) const
{
    const std::map<unsigned, Track>::const_iterator found = mTracks.find(id);
    if (found == mTracks.end() || found->second.empty())
        return GetDefaultBrightness();
    const Track& track = found->second;

    float h = 0, s = 0, v = 0;
    pinxel::RGBtoHSB(colour, h, s, v, true);

    Track::const_iterator n = track.begin();
    while (n != track.end() && n->second.v < v)
        ++n;
    if (n == track.end())
        return track.rbegin()->first;
    if (std::fabs(n->second.v - v) < 0.001f || n == track.begin())
        return n->first;
    // Keyframes before n are all darker than the colour, so the span is not
    // empty.
    const Track::const_iterator p = std::prev(n);
    return p->first + (v - p->second.v) / (n->second.v - p->second.v) * (n->first - p->first);
}

// --- The track file reader ---

struct KeyframeThemeParser::State {
    const UTF16String theme = zarncore::utility::UTF8to16("Theme");
    const UTF16String keyFrame = zarncore::utility::UTF8to16("KeyFrame");
    const UTF16String name = zarncore::utility::UTF8to16("name");
    const UTF16String t = zarncore::utility::UTF8to16("t");
    const UTF16String v = zarncore::utility::UTF8to16("v");
    const UTF16String h = zarncore::utility::UTF8to16("h");
    const UTF16String s = zarncore::utility::UTF8to16("s");
    const UTF16String a = zarncore::utility::UTF8to16("a");
    const UTF16String hold = zarncore::utility::UTF8to16("hold");
    const UTF16String trueText = zarncore::utility::UTF8to16("true");

    float sharedPosition = 0;
    bool insideTheme = false;
    std::set<unsigned> seen;
};

namespace {

const char kInvalidKeyframeThemeKey[] = "$$$/zarnui/ui/Error/InvalidKeyframeTheme=Not a valid keyframe theme file: ^0.";

[[noreturn]] void RaiseInvalid(const char* reason, const UTF16String& detail = UTF16String())
{
    UTF16String text = zarncore::utility::UTF8to16(reason);
    if (!detail.empty()) {
        text += zarncore::utility::UTF8to16(" \"");
        text += detail;
        text += zarncore::utility::UTF8to16("\"");
    }
    zarncore::config::ThrowError(zarncore::config::kErrorLevelError, kInvalidKeyframeThemeKey,
                                 zarncore::config::kFacilityUI, kInvalidKeyframeThemeCode, true,
                                 zarncore::config::ReplacementValue(text));
}

// Reads the number at the start of the text into value. False, with value
// untouched, when the text does not start with one; in strict mode the
// number must also be all the text holds, blanks aside.
template <class T>
bool ReadNumber(const UTF16String& text, T& value, bool strict)
{
    zarncore::utility::iUTF16StringStream in(text);
    T read = value;
    in >> read;
    if (in.fail())
        return false;
    if (strict) {
        UTF16String rest;
        in >> rest;
        if (!rest.empty())
            return false;
    }
    value = read;
    return true;
}

const UTF16String* Find(const zarncore::xml::AttributeMap& attributes, const UTF16String& name)
{
    const zarncore::xml::AttributeMap::const_iterator it = attributes.find(name);
    return it == attributes.end() ? nullptr : &it->second;
}

} // namespace

KeyframeThemeParser::KeyframeThemeParser(KeyframeThemeEditor& editor) : mEditor(editor), mState(new State) {}

KeyframeThemeParser::~KeyframeThemeParser() {}

void KeyframeThemeParser::StartDocument()
{
    // A document that failed part-way must not leave the next one inside a
    // "Theme". The ids already seen stay: they belong to the parser.
    mState->sharedPosition = 0;
    mState->insideTheme = false;
}

void KeyframeThemeParser::StartElement(const UTF16String& name, const zarncore::xml::AttributeMap& attributes)
{
    // Elements it does not know are skipped wherever they stand, the root
    // too: "ThemeColors" itself asks for nothing.
    State& st = *mState;
    if (name == st.theme) {
        st.insideTheme = true;
        if (const UTF16String* t = Find(attributes, st.t))
            if (!ReadNumber(*t, st.sharedPosition, mEditor.GetStrictMode()))
                RaiseInvalid("a Theme position does not read as a number:", *t);
    } else if (name == st.keyFrame) {
        ReadKeyFrame(attributes);
    }
}

void KeyframeThemeParser::ReadKeyFrame(const zarncore::xml::AttributeMap& attributes)
{
    State& st = *mState;
    const bool strict = mEditor.GetStrictMode();
    KeyframeThemeEditor::KeyValue value;
    float position = st.sharedPosition;

    const UTF16String* name = Find(attributes, st.name);
    if (!name) {
        if (strict)
            RaiseInvalid("a KeyFrame has no name");
        return;
    }
    // An id that does not read would put the keyframe on a colour nobody
    // asked for.
    unsigned id = 0;
    if (!ReadNumber(*name, id, strict))
        RaiseInvalid("a KeyFrame name is not a colour id:", *name);

    // A file replaces the tracks of the ids it names, even when the
    // keyframe itself is dropped below.
    if (st.seen.insert(id).second)
        mEditor.ClearColorKeyValue(id);

    if (!st.insideTheme) {
        const UTF16String* t = Find(attributes, st.t);
        if (!t) {
            if (strict)
                RaiseInvalid("a KeyFrame outside a Theme has no position, colour", *name);
            return;
        }
        if (!ReadNumber(*t, position, strict))
            RaiseInvalid("a KeyFrame position does not read as a number:", *t);
    }

    const UTF16String* v = Find(attributes, st.v);
    if (!v) {
        if (strict)
            RaiseInvalid("a KeyFrame has no brightness, colour", *name);
        return;
    }
    if (!ReadNumber(*v, value.v, strict))
        RaiseInvalid("a KeyFrame brightness does not read as a number:", *v);

    const struct {
        const UTF16String& attribute;
        float& field;
    } optional[] = {{st.h, value.h}, {st.s, value.s}, {st.a, value.a}};
    for (const auto& o : optional)
        if (const UTF16String* text = Find(attributes, o.attribute))
            if (!ReadNumber(*text, o.field, strict))
                RaiseInvalid("a KeyFrame value does not read as a number:", *text);
    if (const UTF16String* hold = Find(attributes, st.hold))
        value.hold = *hold == st.trueText;

    mEditor.SetColorKeyValue(id, position, value);
}

void KeyframeThemeParser::EndElement(const UTF16String& name)
{
    State& st = *mState;
    if (name == st.theme) {
        st.sharedPosition = 0;
        st.insideTheme = false;
    }
}

void KeyframeThemeParser::Characters(const UTF16String& /*text*/) {}

void KeyframeThemeParser::EndDocument()
{
    mEditor.SetBrightness(mEditor.GetBrightness());
}

} // namespace ui
} // namespace zarnui
