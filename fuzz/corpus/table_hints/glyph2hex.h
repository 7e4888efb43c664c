// logo: 128 x 64 pixels, 1024 bytes; read back with: dotforge-cli hex2glyph --size 128x64 --layout pages --bit-order lsb --partial-byte low
const uint8_t logo[] = {0x00};
