// Kept drawings. A surface that keeps drawings (a window paint's) can keep
// what one node draws as pixels, together with a record of every drawing
// call that made them and of the pixels they were drawn over. The next time
// the node draws, its calls are recorded instead of drawn; when they are the
// same calls and the pixels beneath are the same, the kept pixels go back
// onto the surface instead of drawing again, otherwise the calls are drawn
// and their pixels kept. Each pixel a drawing call leaves depends only on the
// call and on that pixel before it, so what reaches the screen is what the
// calls would have drawn; a node's looks (its states, its theme colours, its
// size) each make calls of their own. The node's owner holds the cache and
// releases it with the node.
#pragma once

#include "PinxelInterfaces.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace zarnui {
namespace pinxel {

class DrawingCache;

struct ZARNUI_API DrawingCacheDeleter {
    void operator()(DrawingCache* cache) const;
};
typedef std::unique_ptr<DrawingCache, DrawingCacheDeleter> DrawingCacheP;

// The largest drawing kept, in pixels, and the most looks one cache keeps
// (the most recently drawn).
const long kMaxKeptPixels = 128 * 128;
const std::size_t kMaxKeptLooks = 3;

// Calls draw, which draws on the context's surface inside bounds (in the
// surface's current coordinates). The drawing goes through the cache (made
// when first needed) when the surface keeps drawings, its transform is a
// whole-pixel translation at scale 1, its clip is a rectangle (besides the
// region it was made with) and bounds hold at most kMaxKeptPixels; it is
// kept only when everything it draws lies inside a clip it set within
// bounds, and it draws straight onto the surface from any call that cannot
// be recorded on (images, lending the device context, layers, flushing).
// Otherwise draw simply draws. An error from draw passes out after what it
// drew so far reached the surface.
ZARNUI_API void DrawThroughCache(Pinxel* context, const RectT<long>& bounds, DrawingCacheP* cache,
                                 const std::function<void()>& draw);

// Window paints turn this on for the surface they draw on. A surface of
// another back end, or one whose pixels are not 32-bit, ignores it.
ZARNUI_API void SetKeepsDrawings(SurfaceInterface* surface, bool keeps);

// What a cache holds: its looks and their bytes (pixels and records).
ZARNUI_API std::size_t GetDrawingCacheLooks(const DrawingCache* cache);
ZARNUI_API std::size_t GetDrawingCacheBytes(const DrawingCache* cache);

// How the drawings that went to DrawThroughCache on a surface that keeps
// drawings were done since the process started: from kept pixels, drawn and
// kept, or drawn straight onto the surface.
struct DrawingCacheCounts {
    unsigned long reused;
    unsigned long kept;
    unsigned long drawn;
};
ZARNUI_API DrawingCacheCounts GetDrawingCacheCounts();

// Off turns DrawThroughCache into a plain call of draw for the whole
// process (on by default), and solid fills go through GDI+ too: every
// drawing then reaches the surface call by call, as GDI+ draws it. Tests
// compare the two ways pixel for pixel.
ZARNUI_API void SetDrawingCacheEnabled(bool enabled);
ZARNUI_API bool GetDrawingCacheEnabled();

} // namespace pinxel
} // namespace zarnui
