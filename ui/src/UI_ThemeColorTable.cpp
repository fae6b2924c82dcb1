// The base theme colour table, one entry per colour id. Kept as plain data
// so that it is fixed at load time and reads as the table it is.
#include "UI_ThemeColorTable_Private.h"

#include "ErrorSupport.h"

namespace zarnui {
namespace ui {
namespace detail {

namespace {

struct TableColor {
    float red, green, blue, alpha;
};

constexpr TableColor Grey(float v, float alpha = 1.0f)
{
    return TableColor{v, v, v, alpha};
}
constexpr TableColor Rgb(float red, float green, float blue, float alpha = 1.0f)
{
    return TableColor{red, green, blue, alpha};
}
// An 8-bit component, rounded to the nearest float.
constexpr float B(int n)
{
    return float(n) / 255.0f;
}

const TableColor kTable[kThemeTableColorCount] = {
    Grey(1.0f, 0.75f), // 0
    Grey(B(38)), // 1
    Grey(1.0f), // 2
    Grey(B(199)), // 3
    Grey(B(247)), // 4
    Grey(B(199)), // 5
    Grey(B(224)), // 6
    Grey(B(158)), // 7
    Rgb(0.0f, B(152), 1.0f, 0.74f), // 8
    Grey(B(61)), // 9
    Grey(B(227)), // 10
    Rgb(B(133), B(134), B(133)), // 11
    Grey(0.0f, 0.9f), // 12
    Grey(0.0f, 0.55f), // 13
    Grey(B(244), 0.5f), // 14
    Grey(B(223), 0.5f), // 15
    Grey(B(244), 0.5f), // 16
    Grey(B(223), 0.5f), // 17
    Rgb(B(83), B(182), B(249)), // 18
    Grey(B(77)), // 19
    Grey(B(115)), // 20
    Grey(B(115)), // 21
    Grey(B(115)), // 22
    Grey(0.4f), // 23
    Grey(B(161)), // 24
    Grey(B(212)), // 25
    Grey(B(242)), // 26
    Grey(B(201)), // 27
    Grey(B(240)), // 28
    Grey(B(196)), // 29
    Grey(B(232)), // 30
    Grey(B(184)), // 31
    Grey(B(140)), // 32
    Grey(B(189)), // 33
    Grey(B(222)), // 34
    Grey(B(184)), // 35
    Grey(B(143)), // 36
    Grey(B(235), 0.4f), // 37
    Grey(B(128), 0.4f), // 38
    Grey(B(209)), // 39
    Grey(B(191)), // 40
    Grey(B(173)), // 41
    Grey(B(184)), // 42
    Grey(B(166)), // 43
    Grey(B(178)), // 44
    Grey(B(199)), // 45
    Grey(B(212)), // 46
    Grey(B(64), 0.4f), // 47
    Grey(1.0f, 0.15f), // 48
    Grey(B(77)), // 49
    Grey(0.2f), // 50
    Grey(B(64)), // 51
    Grey(B(77)), // 52
    Grey(B(128)), // 53
    Grey(0.2f, 0.4f), // 54
    Grey(1.0f, 0.5f), // 55
    Grey(1.0f, 0.4f), // 56
    Grey(0.0f, 0.5f), // 57
    Grey(0.0f, 0.55f), // 58
    Grey(0.0f, 0.5f), // 59
    Grey(0.0f, 0.3f), // 60
    Grey(1.0f, 0.3f), // 61
    Grey(1.0f, 0.3f), // 62
    Grey(1.0f, 0.2f), // 63
    Grey(1.0f, 0.2f), // 64
    Grey(0.3f), // 65
    Grey(0.25f), // 66
    Grey(0.3f), // 67
    Grey(0.6f), // 68
    Grey(0.1f), // 69
    Grey(0.05f), // 70
    Grey(0.1f), // 71
    Grey(0.4f), // 72
    Grey(1.0f, 0.5f), // 73
    Grey(1.0f, 0.5f), // 74
    Grey(1.0f, 0.4f), // 75
    Grey(1.0f, 0.3f), // 76
    Grey(0.87f), // 77
    Grey(0.82f), // 78
    Grey(0.97f), // 79
    Grey(0.9f), // 80
    Grey(0.38f), // 81
    Grey(0.15f), // 82
    Grey(0.82f), // 83
    Grey(0.95f), // 84
    Grey(0.77f), // 85
    Grey(0.83f), // 86
    Grey(0.8f), // 87
    Grey(0.9f), // 88
    Grey(0.38f), // 89
    Grey(0.15f), // 90
    Grey(0.82f), // 91
    Grey(0.95f), // 92
    Grey(0.62f), // 93
    Grey(0.72f), // 94
    Grey(0.7f), // 95
    Grey(0.62f), // 96
    Grey(0.38f), // 97
    Grey(0.15f), // 98
    Grey(0.82f), // 99
    Grey(0.95f), // 100
    Grey(0.87f, 0.4f), // 101
    Grey(0.82f, 0.4f), // 102
    Grey(0.97f, 0.4f), // 103
    Grey(0.9f, 0.4f), // 104
    Grey(0.38f, 0.5f), // 105
    Grey(0.15f, 0.5f), // 106
    Grey(0.82f, 0.5f), // 107
    Grey(0.95f, 0.5f), // 108
    Grey(0.2f), // 109
    Grey(0.1f), // 110
    Grey(0.2f, 0.5f), // 111
    Grey(0.1f, 0.5f), // 112
    Grey(0.2f), // 113
    Grey(0.0f), // 114
    Grey(0.2f, 0.5f), // 115
    Grey(0.0f, 0.5f), // 116
    Grey(1.0f, 0.5f), // 117
    Grey(1.0f, 0.5f), // 118
    Grey(1.0f, 0.3f), // 119
    Grey(1.0f, 0.25f), // 120
    Grey(1.0f, 0.9f), // 121
    Grey(1.0f, 0.8f), // 122
    Grey(1.0f, 0.6f), // 123
    Grey(1.0f, 0.45f), // 124
    Grey(0.77f), // 125
    Grey(0.82f), // 126
    Grey(0.0f, 0.1f), // 127
    Grey(1.0f, 0.1f), // 128
    Grey(0.0f, 0.1f), // 129
    Grey(1.0f, 0.05f), // 130
    Grey(0.0f, 0.5f), // 131
    Grey(0.0f, 0.25f), // 132
    Grey(0.77f), // 133
    Grey(0.91f), // 134
    Grey(0.56f), // 135
    Grey(0.72f), // 136
    Grey(0.83f), // 137
    Grey(0.95f), // 138
    Grey(0.65f), // 139
    Grey(0.5f), // 140
    Grey(0.0f, 0.45f), // 141
    Grey(0.0f, 0.45f), // 142
    Grey(0.85f), // 143
    Grey(0.88f), // 144
    Grey(0.65f), // 145
    Grey(0.83f), // 146
    Grey(0.95f), // 147
    Grey(0.9f), // 148
    Grey(0.95f), // 149
    Grey(0.7f), // 150
    Grey(0.7f), // 151
    Grey(0.42f), // 152
    Grey(0.42f), // 153
    Grey(0.42f), // 154
    Grey(0.3f), // 155
    Grey(0.1f), // 156
    Grey(0.3f, 0.3f), // 157
    Grey(0.1f, 0.3f), // 158
    Grey(1.0f, 0.2f), // 159
    Grey(1.0f, 0.1f), // 160
    Rgb(B(83), B(182), B(249)), // 161
    Grey(B(128)), // 162
    Grey(0.2f), // 163
    Grey(B(64), 0.4f), // 164
    Grey(B(244)), // 165
    Grey(B(223)), // 166
    Grey(B(244), 0.5f), // 167
    Grey(B(223), 0.5f), // 168
    Grey(B(217)), // 169
    Grey(B(217), 0.4f), // 170
    Grey(0.4f, 0.15f), // 171
    Grey(0.4f, 0.35f), // 172
    Grey(B(250)), // 173
    Grey(B(230)), // 174
    Grey(B(250), 0.4f), // 175
    Grey(B(230), 0.4f), // 176
    Grey(B(115)), // 177
    Grey(B(115), 0.4f), // 178
    Grey(B(209)), // 179
    Grey(B(209), 0.4f), // 180
    Grey(0.0f, 0.1f), // 181
    Grey(0.0f, 0.04f), // 182
    Grey(0.0f, 0.2f), // 183
    Grey(1.0f, 0.2f), // 184
    Grey(B(128)), // 185
    Grey(0.2f), // 186
    Grey(B(128), 0.5f), // 187
    Grey(0.2f, 0.5f), // 188
    Grey(B(196)), // 189
    Grey(B(232)), // 190
    Grey(B(196), 0.8f), // 191
    Grey(B(232), 0.8f), // 192
    Grey(B(184)), // 193
    Grey(B(143)), // 194
    Grey(B(189)), // 195
    Grey(B(222)), // 196
    Grey(1.0f, 0.2f), // 197
    Grey(1.0f, 0.2f), // 198
    Grey(1.0f, 0.2f), // 199
    Grey(1.0f, 0.2f), // 200
    Grey(0.0f, 0.05f), // 201
    Grey(0.0f, 0.02f), // 202
    Grey(0.0f, 0.05f), // 203
    Grey(0.0f, 0.02f), // 204
    Grey(0.0f, 0.1f), // 205
    Grey(0.0f, 0.05f), // 206
    Rgb(B(83), B(182), B(249)), // 207
    Grey(B(186)), // 208
    Grey(B(230)), // 209
    Grey(0.96f), // 210
    Grey(0.88f), // 211
    Grey(0.45f), // 212
    Grey(0.83f), // 213
    Grey(0.95f), // 214
    Grey(0.96f, 0.5f), // 215
    Grey(0.88f, 0.5f), // 216
    Grey(0.25f, 0.4f), // 217
    Grey(0.96f, 0.5f), // 218
    Grey(0.88f, 0.5f), // 219
    Rgb(0.0f, B(113), B(188), 0.9f), // 220
    Rgb(0.0f, 0.6f, 0.8f, 0.9f), // 221
    Grey(0.0f, 0.55f), // 222
    Grey(1.0f, 0.9f), // 223
    Rgb(0.0f, B(113), B(188)), // 224
    Rgb(0.0f, 0.6f, 0.8f), // 225
    Grey(0.0f, 0.55f), // 226
    Grey(1.0f), // 227
    Rgb(0.0f, B(113), B(188)), // 228
    Grey(0.3f), // 229
    Grey(0.0f), // 230
    Grey(0.0f), // 231
    Grey(0.0f, 0.5f), // 232
    Grey(B(221)), // 233
    Grey(0.8f), // 234
    Rgb(0.0f, 0.0f, 0.8f), // 235
    Grey(0.7f), // 236
    Grey(0.0f), // 237
    Rgb(0.412f, 0.612f, 0.611f, 0.5f), // 238
    Grey(0.84f, 0.5f), // 239
    Grey(1.0f, 0.5f), // 240
    Grey(0.0f, 0.7f), // 241
    Grey(0.0f, 0.7f), // 242
    Grey(0.0f, 0.7f), // 243
    Rgb(0.0f, 0.8f, 0.1f), // 244
    Rgb(0.0f, 0.8f, 0.1f, 0.5f), // 245
    Grey(B(230)), // 246
    Grey(0.83f), // 247
    Grey(0.95f), // 248
    Grey(0.77f), // 249
    Grey(0.91f), // 250
    Grey(0.0f, 0.5f), // 251
    Grey(1.0f, 0.3f), // 252
    Grey(0.3f), // 253
    Grey(1.0f, 0.5f), // 254
    Grey(0.91f, 0.5f), // 255
    Grey(0.77f, 0.7f), // 256
    Grey(0.45f), // 257
    Grey(0.45f), // 258
    Grey(0.65f), // 259
    Grey(0.0f, 0.1f), // 260
    Grey(1.0f, 0.08f), // 261
    Rgb(B(2), B(116), B(1)), // 262
    Rgb(B(2), B(164), B(1)), // 263
    Rgb(1.0f, B(46), B(28)), // 264
    Rgb(1.0f, B(86), B(55)), // 265
    Rgb(B(176), B(210), B(2)), // 266
    Rgb(B(83), B(182), B(249)), // 267
    Grey(0.96f), // 268
    Grey(0.87f), // 269
    Grey(0.45f), // 270
    Grey(0.9f), // 271
    Grey(0.78f), // 272
    Grey(0.71f), // 273
    Grey(0.82f), // 274
    Rgb(B(83), B(182), B(249)), // 275
    Rgb(0.0f, B(147), B(230)), // 276
    Grey(0.84f), // 277
    Grey(1.0f), // 278
    Grey(1.0f, 0.3f), // 279
    Grey(0.3f, 0.9f), // 280
    Grey(0.3f, 0.4f), // 281
    Grey(0.15f), // 282
    Grey(0.45f), // 283
    Grey(0.85f), // 284
    Grey(0.8f), // 285
    Grey(0.84f), // 286
    Grey(0.65f), // 287
    Grey(0.58f), // 288
    Grey(0.48f), // 289
    Rgb(1.0f, B(187), 0.0f), // 290
    Grey(0.55f), // 291
    Grey(0.38f), // 292
    Grey(0.38f), // 293
    Grey(0.0f, 0.5f), // 294
    Grey(0.75f), // 295
    Grey(0.498f), // 296
    Grey(0.996f), // 297
    Grey(0.86f), // 298
    Grey(0.573f), // 299
    Grey(0.757f), // 300
    Grey(0.482f), // 301
    Grey(0.757f), // 302
    Grey(1.0f), // 303
    Grey(0.85f), // 304
    Grey(0.12f), // 305
    Grey(0.0f, 0.5f), // 306
    Grey(1.0f, 0.3f), // 307
    Grey(1.0f, 0.15f), // 308
    Grey(B(77), 0.5f), // 309
};

} // namespace

pinxel::ColorRGBA GetThemeTableColor(unsigned id)
{
    ZARN_REQUIRE(id < unsigned(kThemeTableColorCount));
    const TableColor& c = kTable[id];
    return pinxel::ColorRGBA(c.red, c.green, c.blue, c.alpha);
}

} // namespace detail
} // namespace ui
} // namespace zarnui
