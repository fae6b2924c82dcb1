// UI_TextCrawl: rolling credits. A text with a small inline markup is
// wrapped to the control's width and rises through the control at a steady
// rate, fading in at the bottom edge and out at the top, and either comes to
// rest or starts over after a pause. The host owns the control, sets its
// text and starts it (or lets its first paint start it); it runs on two node
// timers of the window that hosts it, one for the frames and one for the
// pauses.
//
// The markup: a paragraph (text up to a line break) may open with tags.
// <B> bold, <I> italic, <Sn> adds n to the font size, <Ln> adds n to the
// line spacing, <Pn> adds n of extra space above the paragraph. The first
// tag that is none of these ends the run and stays in the text as it is.
// A word wider than the control gets a line of its own that keeps only the
// characters reaching its right edge; the rest could never show.
#pragma once

#include "OS_Time.h"
#include "PinxelHandles.h"
#include "PinxelTypes.h"
#include "UI_ControlView.h"
#include "ZarnUIAPI.h"

#include <vector>

namespace zarnui {
namespace controls {

// One wrapped line of a crawl: its text, its baseline measured from the top
// of the text block, and the font of its paragraph.
struct TextCrawlLine {
    UTF16String text;
    float baseline;
    pinxel::FontP font;
};

class ZARNUI_API UI_TextCrawl : public UI_ControlView {
public:
    // Units per second.
    static const int DEFAULT_CRAWL_RATE = 15;
    static const int DEFAULT_LINE_SPACING = 13;

    // Font sizes outside [kMinimumFontSize, kMaximumFontSize], after the
    // size tags, are taken at the nearest bound: the text comes from outside,
    // and GDI+ measures and draws in time that grows with the square of the
    // size.
    static const int kMinimumFontSize = 1;
    static const int kMaximumFontSize = 256;

    UI_TextCrawl();
    ~UI_TextCrawl() override;

    // Line breaks of any kind become lone CRs, where the crawl breaks its
    // paragraphs. A null text is refused (105/25). The crawl is not
    // restarted: the new text is wrapped at the next paint.
    void SetCrawlText(const unsigned short* text);
    UTF16String GetCrawlText() const { return mCrawlText; }

    // Finite and not negative (105/25); the text is wrapped again at the
    // next paint.
    void SetFontSize(float size);
    float GetFontSize() const { return mFontSize; }
    void SetLineSpacing(float spacing);
    float GetLineSpacing() const { return mLineSpacing; }

    // Components finite (105/25).
    void SetTextColor(const pinxel::ColorRGBA& colour);
    const pinxel::ColorRGBA& GetTextColor() const { return mTextColor; }
    // Finite (105/25); 0 or less keeps the crawl from moving.
    void SetCrawlRate(float unitsPerSecond);
    float GetCrawlRate() const { return mCrawlRate; }
    // Seconds, finite (105/25). Below 0 before the start: the crawl waits
    // for UI_Play. Below 0 before a restart: the crawl stops at the end.
    void SetPauseBeforeStart(float seconds);
    float GetPauseBeforeStart() const { return mPauseBeforeStart; }
    void SetPauseBeforeRestart(float seconds);
    float GetPauseBeforeRestart() const { return mPauseBeforeRestart; }

    // Where the first run begins; -1 is the view's height less the fade
    // distance. Finite (105/25). Moves the crawl there at once.
    void SetInitialOffset(float offset);
    float GetInitialOffset() const { return mInitialOffset; }
    // Finite and not negative (105/25); 0 is no fade. Moves the crawl to its
    // initial offset at once.
    void SetFadeInOutDistance(float distance);
    float GetFadeInOutDistance() const { return mFadeInOutDistance; }

    // Puts the crawl at its initial offset and runs it after the start
    // pause. Does nothing outside a tree (no parent).
    void StartCrawl();
    void UI_Play();
    void UI_Pause();
    bool UI_IsPlaying() const { return mPlaying; }

    void UI_Draw(pinxel::Pinxel* context) const override;
    bool UI_DoTimerNotify(long id) override;
    // The width of its one line when the text wraps to one line, else the
    // present width; the height of the wrapped text. The context is
    // required (105/25).
    PointT<float> UI_GetRecommendedSize(pinxel::Pinxel* context) override;

    // Draws the lines into the view, risen by the offset: a line with
    // baseline 0 lies on the view's bottom edge at offset 0. Lines within
    // the fade distance of an edge are drawn fainter toward it. The context
    // is required, the view, colour and offset finite (105/25); a fade that
    // is not above 0 is none. The font size is not used.
    static void Draw(const RectT<float>& view, const std::vector<TextCrawlLine>& lines, float fontSize,
                     const pinxel::ColorRGBA& colour, pinxel::Pinxel* context, float offset, float fade);

protected:
    void CalcOffset();
    // The context is required (105/25).
    void ReflowText(pinxel::Pinxel* context);

    // How far the text has risen: 0 puts the first line's baseline one line
    // spacing below the bottom edge.
    float GetOffset() const { return mOffset; }
    const std::vector<TextCrawlLine>& GetLines() const { return mLines; }
    float GetTextHeight() const { return mTextHeight; }

private:
    void DrawCrawl(pinxel::Pinxel* context);
    void StopFrames();
    void StartDelay(float seconds);
    // A tree that leaves a window takes its timers along; a crawl drawn
    // again runs the ones its state still wants.
    void ReinstallLostTimers();
    bool HasTimer(long id) const;

    UTF16String mCrawlText;
    float mFontSize;
    float mLineSpacing;
    pinxel::ColorRGBA mTextColor;
    float mCrawlRate;
    float mInitialOffset;
    float mFadeInOutDistance;
    float mPauseBeforeStart;
    float mPauseBeforeRestart;
    float mOffset;
    std::vector<TextCrawlLine> mLines;
    float mTextHeight;
    utility::OS_Time mCrawlTime;
    bool mStarted;
    bool mPlaying;
    bool mNeedsReflow;
    long mDelayTimerID;
    long mFrameTimerID;
    // At rest at the end, for a crawl that does not start over.
    bool mAtRest;
    // The delay timer was installed and has not fired.
    bool mDelayPending;
    float mDelayPeriod;
    // The width the lines were wrapped to.
    float mReflowWidth;
};

} // namespace controls
} // namespace zarnui
