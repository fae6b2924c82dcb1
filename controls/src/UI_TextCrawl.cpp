#include "UI_TextCrawl.h"

#include "ControlGeometry_Private.h"
#include "ErrorSupport.h"
#include "PinxelInterfaces.h"
#include "TextUtils.h"
#include "UI_NodeManager.h"
#include "UI_NodeTimer.h"
#include "UI_Theme.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace zarnui {
namespace controls {

using pinxel::ColorRGBA;
using pinxel::FontP;

const int UI_TextCrawl::DEFAULT_CRAWL_RATE;
const int UI_TextCrawl::DEFAULT_LINE_SPACING;
const int UI_TextCrawl::kMinimumFontSize;
const int UI_TextCrawl::kMaximumFontSize;

namespace {

// About thirty frames a second.
const float kFramePeriod = 0.0333f;

const UTF16Char kSpace = ' ';
const UTF16Char kCR = 13;

// Numbers of tags beyond this are taken at it, so that sums of many tags
// stay finite.
const double kMaximumTagNumber = 1e6;

bool IsDigit(UTF16Char c) { return c >= '0' && c <= '9'; }

// The number at the start of a tag's text after its first character, as a
// stream would read it: a sign, digits, a fraction, an exponent; whatever
// follows is ignored. 0 when no number starts there or it is not finite.
// Written out rather than left to the C library, whose decimal point
// follows the host's locale.
double ReadTagNumber(const UTF16Char* p, std::size_t length)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < length && (p[i] == '+' || p[i] == '-'))
        negative = p[i++] == '-';
    double mantissa = 0;
    int scale = 0; // the power of ten the digits read so far are off by
    bool digits = false;
    for (; i < length && IsDigit(p[i]); ++i) {
        digits = true;
        if (mantissa < 1e300)
            mantissa = mantissa * 10 + (p[i] - '0');
        else
            ++scale;
    }
    if (i < length && p[i] == '.') {
        for (++i; i < length && IsDigit(p[i]); ++i) {
            digits = true;
            if (mantissa < 1e300) {
                mantissa = mantissa * 10 + (p[i] - '0');
                --scale;
            }
        }
    }
    if (!digits)
        return 0;
    if (i + 1 < length && (p[i] == 'e' || p[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < length && (p[j] == '+' || p[j] == '-'))
            negativeExponent = p[j++] == '-';
        if (j < length && IsDigit(p[j])) {
            int exponent = 0;
            for (; j < length && IsDigit(p[j]); ++j)
                exponent = std::min(exponent * 10 + (p[j] - '0'), 100000);
            scale += negativeExponent ? -exponent : exponent;
        }
    }
    const double value = mantissa * std::pow(10.0, double(std::max(-100000, std::min(scale, 100000))));
    if (!std::isfinite(value) || value > double(FLT_MAX))
        return 0;
    const double signedValue = negative ? -value : value;
    return std::max(-kMaximumTagNumber, std::min(signedValue, kMaximumTagNumber));
}

// The paragraph settings its opening tags give.
struct Paragraph {
    float size;
    float spacing;
    bool bold;
    bool italic;
};

// Reads the tags at the start of a paragraph from `at`, applies them and
// moves `at` past them; extra space goes to `y`. The run ends at the first
// tag that is empty (a space or line break before its ">", or no ">" at
// all) or unknown, which stays in the text.
void ReadParagraphTags(const UTF16String& text, std::size_t* at, Paragraph* paragraph, float* y)
{
    const std::size_t n = text.size();
    std::size_t h = *at;
    while (h < n && text[h] == '<') {
        std::size_t close = h + 1;
        while (close < n && text[close] != '>' && text[close] != kSpace && text[close] != kCR)
            ++close;
        if (close >= n || text[close] != '>' || close == h + 1)
            break;
        const std::size_t length = close - h - 1;
        const UTF16Char kind = text[h + 1];
        const float number = length > 1 ? float(ReadTagNumber(text.data() + h + 2, length - 1)) : 0.0f;
        if (kind == 'B')
            paragraph->bold = true;
        else if (kind == 'I')
            paragraph->italic = true;
        else if (kind == 'P')
            *y += number;
        else if (kind == 'S')
            paragraph->size += number;
        else if (kind == 'L')
            paragraph->spacing += number;
        else
            break;
        h = close + 1;
    }
    *at = h;
}

// Measuring costs GDI+ time in proportion to the characters and the square
// of the size, so a long word is measured in growing prefixes and the test
// stops at the first that is too wide: the answer is the same, as a prefix
// is never wider than its text.
const std::size_t kFirstPrefix = 16;

// Whether the text from g to h is narrower than the width; b is where the
// last word begins (g when the line has one word).
bool Narrower(const pinxel::FontInterface& font, const UTF16Char* text, std::size_t g, std::size_t b, std::size_t h,
              float width)
{
    std::size_t end = h - b <= kFirstPrefix ? h : b + kFirstPrefix;
    for (;;) {
        const float measured = end > g ? font.MeasureString(text + g, long(end - g)) : 0.0f;
        if (!(width > measured))
            return false;
        if (end == h)
            return true;
        end = b + std::min(h - b, 2 * (end - b));
    }
}

// How much of a word wider than the width can show: the shortest prefix
// that reaches the width, and one character more for a glyph that leans
// back over the edge. The rest lies beyond the view's clip and would only
// cost drawing time.
std::size_t ShownLength(const pinxel::FontInterface& font, const UTF16Char* text, std::size_t length, float width)
{
    const auto reaches = [&](std::size_t k) { return !(width > font.MeasureString(text, long(k))); };
    std::size_t narrower = 0; // a prefix known narrower than the width
    std::size_t wide = std::min(length, kFirstPrefix);
    while (wide < length && !reaches(wide)) {
        narrower = wide;
        wide = std::min(length, 2 * wide);
    }
    while (wide - narrower > 1) {
        const std::size_t middle = narrower + (wide - narrower) / 2;
        if (reaches(middle))
            wide = middle;
        else
            narrower = middle;
    }
    return std::min(length, wide + 1);
}

const unsigned short* StyleName(bool bold, bool italic)
{
    static const UTF16String kBoldItalic(L"Bold Italic");
    static const UTF16String kBold(L"Bold");
    static const UTF16String kItalic(L"Italic");
    if (bold && italic)
        return kBoldItalic.c_str();
    if (bold)
        return kBold.c_str();
    return italic ? kItalic.c_str() : nullptr;
}

} // namespace

UI_TextCrawl::UI_TextCrawl()
    : mFontSize(float(DEFAULT_TEXT_SIZE)), mLineSpacing(float(DEFAULT_LINE_SPACING)), mTextColor(0, 0, 0, 1),
      mCrawlRate(float(DEFAULT_CRAWL_RATE)), mInitialOffset(-1), mFadeInOutDistance(0), mPauseBeforeStart(0),
      mPauseBeforeRestart(0), mOffset(0), mTextHeight(0), mCrawlTime(utility::CurrentTime()), mStarted(false),
      mPlaying(false), mNeedsReflow(true),
      mDelayTimerID(ui::UI_NodeManager::Get() ? ui::UI_NodeManager::Get()->GetUniqueTimerID() : 0),
      mFrameTimerID(ui::UI_NodeManager::Get() ? ui::UI_NodeManager::Get()->GetUniqueTimerID() : 0),
      mAtRest(false), mDelayPending(false), mDelayPeriod(0), mReflowWidth(0)
{
    UI_SetNodeID("UI_TextCrawl");
}

UI_TextCrawl::~UI_TextCrawl() {}

void UI_TextCrawl::SetCrawlText(const unsigned short* text)
{
    ZARN_REQUIRE(text != nullptr);
    // Converted before the comparison: the same text with other breaks is
    // no change.
    UTF16String converted(text);
    zarncore::utility::ConvertLineEndings(zarncore::utility::kLineEndingCR, converted);
    SetValueAndInvalidate(*this, converted, mCrawlText);
    mNeedsReflow = true;
}

void UI_TextCrawl::SetFontSize(float size)
{
    ZARN_REQUIRE(IsLength(size));
    mNeedsReflow = true;
    SetAndInvalidate(*this, size, mFontSize);
}

void UI_TextCrawl::SetLineSpacing(float spacing)
{
    ZARN_REQUIRE(IsLength(spacing));
    mNeedsReflow = true;
    SetAndInvalidate(*this, spacing, mLineSpacing);
}

void UI_TextCrawl::SetTextColor(const ColorRGBA& colour)
{
    ZARN_REQUIRE(IsFiniteColour(colour));
    SetAndInvalidate(*this, colour, mTextColor);
}

void UI_TextCrawl::SetCrawlRate(float unitsPerSecond)
{
    ZARN_REQUIRE(std::isfinite(unitsPerSecond));
    SetAndInvalidate(*this, unitsPerSecond, mCrawlRate);
}

void UI_TextCrawl::SetPauseBeforeStart(float seconds)
{
    ZARN_REQUIRE(std::isfinite(seconds));
    SetAndInvalidate(*this, seconds, mPauseBeforeStart);
}

void UI_TextCrawl::SetPauseBeforeRestart(float seconds)
{
    ZARN_REQUIRE(std::isfinite(seconds));
    SetAndInvalidate(*this, seconds, mPauseBeforeRestart);
}

void UI_TextCrawl::SetInitialOffset(float offset)
{
    ZARN_REQUIRE(std::isfinite(offset));
    SetAndInvalidate(*this, offset, mInitialOffset);
    CalcOffset();
}

void UI_TextCrawl::SetFadeInOutDistance(float distance)
{
    ZARN_REQUIRE(IsLength(distance));
    SetAndInvalidate(*this, distance, mFadeInOutDistance);
    CalcOffset();
}

void UI_TextCrawl::CalcOffset()
{
    mOffset = mInitialOffset == -1 ? UI_GetLocalRectF(false).height - mFadeInOutDistance : mInitialOffset;
}

void UI_TextCrawl::StartCrawl()
{
    if (!UI_GetParentNode())
        return;
    mStarted = true;
    mAtRest = false;
    CalcOffset();
    // A start replaces whatever pause was under way.
    if (mDelayPending) {
        mDelayPending = false;
        UI_RemoveTimer(mDelayTimerID);
    }
    if (!(mCrawlRate > 0)) {
        StopFrames();
        return;
    }
    if (mPauseBeforeStart > 0) {
        StopFrames();
        StartDelay(mPauseBeforeStart);
    } else if (mPauseBeforeStart == 0) {
        UI_Play();
    }
}

void UI_TextCrawl::UI_Play()
{
    if (mPlaying)
        return;
    mPlaying = true;
    mCrawlTime = utility::CurrentTime();
    UI_InstallTimer(kFramePeriod, mFrameTimerID);
}

void UI_TextCrawl::UI_Pause()
{
    if (mPlaying)
        StopFrames();
}

void UI_TextCrawl::StopFrames()
{
    mPlaying = false;
    UI_RemoveTimer(mFrameTimerID);
}

void UI_TextCrawl::StartDelay(float seconds)
{
    mDelayPending = true;
    mDelayPeriod = std::max(0.0f, seconds);
    UI_InstallTimer(mDelayPeriod, mDelayTimerID);
}

bool UI_TextCrawl::HasTimer(long id) const
{
    const ui::UI_NodeTimerManager* timers = UI_GetTimerManager(false);
    if (!timers)
        return false;
    // The node's list may name records of a manager gone with its window:
    // only those the present manager holds are read.
    for (ui::UI_NodeTimerData* record : mTimers)
        if (const ui::UI_NodeTimerData* live = timers->GetTimerData(record))
            if (live->GetID() == id)
                return true;
    return false;
}

void UI_TextCrawl::ReinstallLostTimers()
{
    if (mPlaying && !HasTimer(mFrameTimerID))
        UI_InstallTimer(kFramePeriod, mFrameTimerID);
    if (mDelayPending && !HasTimer(mDelayTimerID))
        UI_InstallTimer(mDelayPeriod, mDelayTimerID);
}

bool UI_TextCrawl::UI_DoTimerNotify(long id)
{
    if (id == mDelayTimerID) {
        mDelayPending = false;
        UI_RemoveTimer(mDelayTimerID);
        UI_Play();
        return true;
    }
    if (id == mFrameTimerID) {
        UI_Invalidate(nullptr);
        return true;
    }
    return UI_ControlView::UI_DoTimerNotify(id);
}

void UI_TextCrawl::UI_Draw(pinxel::Pinxel* context) const
{
    // Painting is what moves the crawl on: each frame advances the offset by
    // the time since the last one. Nodes are always made on the heap, never
    // as constant objects.
    const_cast<UI_TextCrawl*>(this)->DrawCrawl(context);
    ui::UI_Node::UI_Draw(context);
}

void UI_TextCrawl::DrawCrawl(pinxel::Pinxel* context)
{
    if (mCrawlText.empty())
        return;
    ZARN_REQUIRE(context != nullptr);
    const RectT<float> view = UI_GetLocalRectF(false);
    if (mNeedsReflow || view.width != mReflowWidth)
        ReflowText(context);
    if (!mStarted)
        CalcOffset();
    ReinstallLostTimers();

    const utility::OS_Time now = utility::CurrentTime();
    if (mPlaying)
        mOffset += mCrawlRate * float(now - mCrawlTime);
    mCrawlTime = now;

    bool draw = true;
    if (mPauseBeforeRestart < 0) {
        // Only a crawl that has risen to its rest stays there; one waiting
        // for its start or paused keeps its place.
        if (mPlaying && mOffset > view.height) {
            StopFrames();
            mAtRest = true;
        }
        if (mAtRest)
            mOffset = view.height;
    } else if (mOffset > mTextHeight + view.height) {
        // The whole text has left at the top: it comes back from below after
        // the pause; a paused crawl stays paused.
        if (mPlaying) {
            StopFrames();
            StartDelay(mPauseBeforeRestart);
        }
        mOffset = 0;
        draw = false;
    }
    if (draw)
        Draw(view, mLines, mFontSize, mTextColor, context, mOffset, mFadeInOutDistance);
    if (!mStarted)
        StartCrawl();
}

void UI_TextCrawl::Draw(const RectT<float>& view, const std::vector<TextCrawlLine>& lines, float,
                        const ColorRGBA& colour, pinxel::Pinxel* context, float offset, float fade)
{
    ZARN_REQUIRE(context != nullptr);
    ZARN_REQUIRE(IsFiniteRect(view) && IsFiniteColour(colour) && std::isfinite(offset) && !std::isnan(fade));
    if (lines.empty())
        return;
    const pinxel::SupplierInterface* supplier = context->GetSupplier();
    pinxel::SurfaceInterface* surface = context->GetSurface();
    ZARN_REQUIRE(supplier != nullptr);
    pinxel::ScSaveSurfaceState saved(surface);
    surface->SetAntiAliasPolicy(pinxel::kAntiAlias);
    UI_ClipToRect(view, context);

    const float bottom = view.top + view.height;
    for (const TextCrawlLine& line : lines) {
        if (!line.font)
            continue;
        const float y = line.baseline + bottom - offset;
        const float glyphTop = y - line.font->GetAscent();
        const float glyphBottom = y + line.font->GetDescent();
        if (!(view.top < glyphBottom && bottom > glyphTop))
            continue;
        float alpha = colour.alpha;
        if (fade > 0) {
            // The bottom edge wins: a line entering and leaving at once (a
            // view lower than two fades) is as faint as its entry says.
            const float below = bottom - glyphBottom;
            const float above = glyphTop - view.top;
            if (below < 0)
                alpha = 0;
            else if (below < fade)
                alpha *= below / fade;
            else if (above < 0)
                alpha = 0;
            else if (above < fade)
                alpha *= above / fade;
        }
        if (!(alpha > 0))
            continue;
        const pinxel::BrushP brush(supplier, ColorRGBA(colour.red, colour.green, colour.blue, alpha));
        surface->DrawString(*brush, *line.font, line.text.c_str(), PointT<float>(view.left, y),
                            pinxel::kTextAlignLeft, pinxel::kTruncateNone, view.width);
    }
}

void UI_TextCrawl::ReflowText(pinxel::Pinxel* context)
{
    ZARN_REQUIRE(context != nullptr && context->GetSupplier() != nullptr);
    const pinxel::SupplierInterface* supplier = context->GetSupplier();
    const float width = UI_GetLocalRectF(false).width;
    const UTF16String& text = mCrawlText;
    const std::size_t n = text.size();
    const UTF16String family = ui::GetFontName(ui::kUIText0);

    std::vector<TextCrawlLine> lines;
    float y = 0;
    bool paragraphStart = true;
    std::size_t g = 0; // start of the line
    std::size_t h = 0; // scan position
    std::size_t b = 0; // last break
    Paragraph paragraph = {0, 0, false, false};
    FontP font;
    // Paragraphs alike share one font.
    Paragraph fontMadeFor = {-1, 0, false, false};

    const auto emit = [&](std::size_t from, std::size_t to) {
        to = std::min(to, n);
        TextCrawlLine line;
        line.text = from < to ? text.substr(from, to - from) : UTF16String();
        line.baseline = y;
        line.font = font;
        lines.push_back(line);
    };

    // Every pass moves g on, or h on with g kept: the work is linear in the
    // text's words, whatever its tags.
    while (h < n) {
        if (paragraphStart) {
            paragraph = Paragraph{mFontSize, mLineSpacing, false, false};
            ReadParagraphTags(text, &h, &paragraph, &y);
            paragraph.size = std::max(float(kMinimumFontSize), std::min(paragraph.size, float(kMaximumFontSize)));
            if (!font || paragraph.size != fontMadeFor.size || paragraph.bold != fontMadeFor.bold ||
                paragraph.italic != fontMadeFor.italic) {
                font = FontP(supplier, family.c_str(), StyleName(paragraph.bold, paragraph.italic), paragraph.size);
                ZARN_REQUIRE(bool(font));
                fontMadeFor = paragraph;
            }
            g = b = h;
            paragraphStart = false;
        }
        while (h < n && text[h] != kSpace && text[h] != kCR)
            ++h;
        if (Narrower(*font, text.data(), g, b, h, width)) {
            if (h < n && text[h] == kSpace) {
                b = h;
                while (h < n && text[h] == kSpace)
                    ++h;
                if (h < n)
                    continue; // the line grows by the next word
                y += paragraph.spacing;
                emit(g, b);
            } else {
                y += paragraph.spacing;
                emit(g, h);
            }
            paragraphStart = true;
            g = b = h = h + 1;
            continue;
        }
        y += paragraph.spacing;
        if (b > g) {
            emit(g, b);
            h = b + 1;
            while (h < n && text[h] == kSpace)
                ++h;
            g = b = h;
        } else {
            // One word wider than the view: a line of its own, clipped. A
            // break right after it passes without a new paragraph.
            emit(g, g + ShownLength(*font, text.data() + g, std::min(h, n) - g, width));
            g = b = h = h + 1;
        }
    }
    mLines.swap(lines);
    mTextHeight = mLines.empty() ? 0 : y + mLines.back().font->GetDescent();
    mNeedsReflow = false;
    mReflowWidth = width;
}

PointT<float> UI_TextCrawl::UI_GetRecommendedSize(pinxel::Pinxel* context)
{
    ZARN_REQUIRE(context != nullptr);
    const RectT<float> local = UI_GetLocalRectF(false);
    if (mNeedsReflow || local.width != mReflowWidth)
        ReflowText(context);
    float width = local.width;
    if (mLines.size() == 1)
        width = context->GetSurface()->MeasureString(*mLines[0].font, mLines[0].text.c_str(), -1);
    return PointT<float>(width, mTextHeight);
}

} // namespace controls
} // namespace zarnui
