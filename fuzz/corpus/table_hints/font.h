// 5x7 font
const uint8_t font[96][5] PROGMEM = {
0x00, 0x00};
