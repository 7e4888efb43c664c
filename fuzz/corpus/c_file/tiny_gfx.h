// A small GFX font drawn by hand for the tests: g, h (empty), i and j, with descenders and a
// negative x offset.
const uint8_t TinyBitmaps[] PROGMEM = {
  0x79, 0x97, 0x1E,  // g
  0xBC,              // i
  0x20, 0x92, 0x4E   // j
};

const GFXglyph TinyGlyphs[] PROGMEM = {
  { 0, 4, 6, 5,  0, -4 },  // 0x67 'g'
  { 3, 0, 0, 4,  0,  0 },  // 0x68 'h'
  { 3, 1, 6, 2,  0, -6 },  // 0x69 'i'
  { 4, 3, 8, 3, -1, -6 }   // 0x6A 'j'
};

const GFXfont Tiny PROGMEM = {(uint8_t *)TinyBitmaps, (GFXglyph *)TinyGlyphs, 0x67, 0x6A, 10};
