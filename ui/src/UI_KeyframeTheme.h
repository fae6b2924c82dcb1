// The keyframe theme: theme colours that follow the brightness setting.
// KeyframeThemeEditor keeps, per colour id, a track of keyframes along the
// brightness axis and recomputes the tracked colours whenever the brightness
// is set; KeyframeThemeParser reads a track file into an editor through the
// core library's XML reader.
#pragma once

#include "UI_Theme.h"
#include "XmlParse.h"

#include <map>
#include <memory>

namespace zarnui {
namespace ui {

class ZARNUI_API KeyframeThemeEditor : public Theme {
public:
    // A colour as hue (degrees), saturation, brightness and alpha; with hold
    // the value stays until the next keyframe instead of blending into it.
    struct KeyValue {
        float h;
        float s;
        float v;
        float a;
        bool hold;

        KeyValue() : h(0), s(0), v(0), a(1), hold(false) {}
        KeyValue(float hue, float saturation, float brightness, float alpha, bool holdValue)
            : h(hue), s(saturation), v(brightness), a(alpha), hold(holdValue)
        {
        }
    };
    // Keyframes by their position on the brightness axis.
    typedef std::map<float, KeyValue> Track;

    explicit KeyframeThemeEditor(unsigned colorCount = kUIColorCount, unsigned fontCount = kUITextCount);
    ~KeyframeThemeEditor() override;

    // Only ids with a track, even an empty one; GetColor still answers for
    // every id of the colour map.
    bool HasColor(unsigned id) const override;
    const pinxel::ColorRGBA& GetColor(unsigned id) const override;

    bool HasColorTrack(unsigned id) const;
    // Both make an empty track when the id has none.
    Track& GetColorTrack(unsigned id);
    const Track& GetColorTrack(unsigned id) const;
    void SetColorTrack(unsigned id, const Track& track);
    void SetColorKeyValue(unsigned id, float position, const KeyValue& value);
    // Empties the id's track (making it when missing): the id then comes out
    // opaque black until keyframes are added.
    void ClearColorKeyValue(unsigned id);
    void ClearColorKeyValues();

    // An independent id is left alone when the brightness changes: an id of
    // the base table shows its table colour, any other keeps its colour.
    bool GetIndependent(unsigned id) const;
    void SetIndependent(unsigned id, bool independent);

    // In strict mode the reader of track files also refuses a keyframe that
    // lacks a required attribute (instead of skipping it) and a number with
    // other text after it.
    void SetStrictMode(bool strict) { mStrictMode = strict; }
    bool GetStrictMode() const { return mStrictMode; }

    // The brightness setting at which the id's track gives the colour's
    // brightness; the default brightness when the id has no keyframes.
    float GetSourceBrightness(unsigned id, const pinxel::ColorRGBA& colour) const;

protected:
    void DoSetBrightness(float brightness) override;
    // The id's track at the brightness; out is left alone when the track is
    // missing or empty.
    void InterpolateColor(unsigned id, float brightness, pinxel::ColorRGBA& out) const;

private:
    mutable std::map<unsigned, Track> mTracks;
    std::map<unsigned, bool> mIndependent;
    bool mStrictMode;
};

// Reads a track file into an editor: a "ThemeColors" root holding "KeyFrame"
// elements, on their own or grouped in "Theme" elements that share one
// position. Elements other than these are skipped wherever they stand, the
// root too: their "KeyFrame" and "Theme" elements are read. Each id the file
// names loses its earlier track; ids it does not name keep theirs. At the
// end of the document the editor recomputes its colours.
//
// Numbers are read from the front of their attribute's text; what follows
// the number is ignored. A document that is not a track file raises 103/10
// "Not a valid keyframe theme file: ^0." with the reason: a colour id that
// is not a number, or a position or colour value that does not start with a
// number; in strict mode also a keyframe that lacks a required attribute or
// a number followed by other text. The tracks read before the fault stay.
// XML that is not well formed raises the core reader's 105/40.
class ZARNUI_API KeyframeThemeParser : public zarncore::xml::AbstractParseHandler {
public:
    explicit KeyframeThemeParser(KeyframeThemeEditor& editor);
    ~KeyframeThemeParser() override;

    KeyframeThemeParser(const KeyframeThemeParser&) = delete;
    KeyframeThemeParser& operator=(const KeyframeThemeParser&) = delete;

    void StartDocument() override;
    void StartElement(const UTF16String& name, const zarncore::xml::AttributeMap& attributes) override;
    void EndElement(const UTF16String& name) override;
    void Characters(const UTF16String& text) override;
    void EndDocument() override;

private:
    struct State;

    void ReadKeyFrame(const zarncore::xml::AttributeMap& attributes);

    KeyframeThemeEditor& mEditor;
    std::unique_ptr<State> mState;
};

enum { kInvalidKeyframeThemeCode = 10 };

} // namespace ui
} // namespace zarnui
