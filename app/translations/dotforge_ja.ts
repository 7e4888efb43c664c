<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>dotforge</name>
    <message>
        <source>%1 is neither a picture nor a text</source>
        <translation>%1 は画像でもテキストでもありません</translation>
    </message>
    <message>
        <source>%1 is no picture that this program reads</source>
        <translation>%1 はこのプログラムが読める画像ではありません</translation>
    </message>
    <message>
        <source>%1... (%2 characters in all: too long to show or edit here; Copy, Paste and the conversions use all of it)</source>
        <translation>%1... (全 %2 文字: 長すぎるため、ここでは表示も編集もできません。複写、貼付、変換はその全体を使います)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>すべてのファイル</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>%1 を開けません: %2</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 を読めません: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 に書き込めません: %2</translation>
    </message>
    <message>
        <source>Damaged PNG file: %1 bytes cannot hold the image data of %2 pixels</source>
        <translation>PNG ファイルが壊れています: %1 バイトでは %2 ピクセルの画像データを収められません</translation>
    </message>
    <message>
        <source>Damaged PNG file: a row of the image data has an unknown filter type</source>
        <translation>PNG ファイルが壊れています: 画像データの行に不明なフィルター種別があります</translation>
    </message>
    <message>
        <source>Damaged PNG file: the CRC of the %1 chunk does not match its data</source>
        <translation>PNG ファイルが壊れています: %1 チャンクの CRC がデータと一致しません</translation>
    </message>
    <message>
        <source>Damaged PNG file: the image data does not inflate: %1</source>
        <translation>PNG ファイルが壊れています: 画像データを展開できません: %1</translation>
    </message>
    <message>
        <source>Damaged PNG file: the image data ends before the last row</source>
        <translation>PNG ファイルが壊れています: 画像データが最後の行より前で終わっています</translation>
    </message>
    <message>
        <source>Hex -&gt; Glyph: %1, at %2, %3; the glyph is unchanged</source>
        <translation>Hex-&gt; 絵: %2の %1 は%3。絵は変わっていません</translation>
    </message>
    <message>
        <source>Invalid IHDR chunk</source>
        <translation>IHDR チャンクが不正です</translation>
    </message>
    <message>
        <source>Invalid IHDR chunk: %1</source>
        <translation>IHDR チャンクが不正です: %1</translation>
    </message>
    <message>
        <source>Invalid IHDR chunk: it holds %1 bytes, not 13</source>
        <translation>IHDR チャンクが不正です: 13 バイトではなく %1 バイトです</translation>
    </message>
    <message>
        <source>Invalid PLTE chunk: it has no entries</source>
        <translation>PLTE チャンクが不正です: エントリがありません</translation>
    </message>
    <message>
        <source>Invalid PLTE chunk: its length must be a multiple of 3, with at most 256 entries</source>
        <translation>PLTE チャンクが不正です: 長さは 3 の倍数で、エントリは 256 個以下でなければなりません</translation>
    </message>
    <message>
        <source>Invalid PNG file</source>
        <translation>不正な PNG ファイルです</translation>
    </message>
    <message>
        <source>Invalid PNG file: %1</source>
        <translation>不正な PNG ファイルです: %1</translation>
    </message>
    <message>
        <source>Invalid PNG file: a chunk length or image size is above 2147483647</source>
        <translation>不正な PNG ファイルです: チャンクの長さか画像のサイズが 2147483647 を超えています</translation>
    </message>
    <message>
        <source>Invalid PNG file: a palette image has no PLTE chunk before its image data</source>
        <translation>不正な PNG ファイルです: パレット画像の画像データの前に PLTE チャンクがありません</translation>
    </message>
    <message>
        <source>Invalid PNG file: the chunk type %1 is not four letters</source>
        <translation>不正な PNG ファイルです: チャンク種別 %1 が英字 4 文字ではありません</translation>
    </message>
    <message>
        <source>Invalid PNG file: the first chunk is %1, not IHDR</source>
        <translation>不正な PNG ファイルです: 最初のチャンクが IHDR ではなく %1 です</translation>
    </message>
    <message>
        <source>Invalid PNG file: there is no IDAT chunk, so no image data</source>
        <translation>不正な PNG ファイルです: IDAT チャンクがなく、画像データがありません</translation>
    </message>
    <message>
        <source>Invalid tRNS chunk: it holds %1 bytes, more than 256</source>
        <translation>tRNS チャンクが不正です: %1 バイトあり、256 バイトを超えています</translation>
    </message>
    <message>
        <source>Not a PNG file: its signature was damaged by a text-mode transfer</source>
        <translation>PNG ファイルではありません: シグネチャがテキストモードの転送で壊れています</translation>
    </message>
    <message>
        <source>Not a PNG file: the first eight bytes are not the PNG signature</source>
        <translation>PNG ファイルではありません: 先頭の 8 バイトが PNG のシグネチャではありません</translation>
    </message>
    <message>
        <source>Not enough memory for the %1 picture: its pixels take %2 MiB</source>
        <translation>%1 の画像を読むメモリが足りません: ピクセルに %2 MiB が必要です</translation>
    </message>
    <message>
        <source>Not enough memory to read the PNG file</source>
        <translation>PNG ファイルを読むメモリが足りません</translation>
    </message>
    <message>
        <source>PNG encoder failed</source>
        <translation>PNG を書き出せませんでした</translation>
    </message>
    <message>
        <source>Paste Image: the clipboard holds no picture</source>
        <translation>画像貼付: クリップボードに画像がありません</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>画像</translation>
    </message>
    <message>
        <source>The PNG data ends early: the file stops before its IEND chunk</source>
        <translation>PNG データが途中で終わっています: IEND チャンクの前でファイルが終わっています</translation>
    </message>
    <message>
        <source>The hex text would take %1 MB: the prefix of %2 characters is too long</source>
        <translation>16進テキストが %1 MB になります: %2 文字の Hex記号は長すぎます</translation>
    </message>
    <message>
        <source>The image is too large: %1 pixels is more than the %2 pixels this reader decodes</source>
        <translation>画像が大きすぎます: %1 ピクセルは、読み込める %2 ピクセルを超えています</translation>
    </message>
    <message>
        <source>The picture cannot be drawn: a pixel names a palette entry that the palette does not have</source>
        <translation>画像を描けません: パレットにないエントリを指すピクセルがあります</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>不明なエラー</translation>
    </message>
    <message>
        <source>Unsupported PNG file: unknown critical chunk %1</source>
        <translation>対応していない PNG ファイルです: 不明な必須チャンク %1 があります</translation>
    </message>
    <message>
        <source>cannot write an image without pixels</source>
        <translation>ピクセルのない画像は書き出せません</translation>
    </message>
    <message>
        <source>does not fit in the array's %1-bit elements</source>
        <translation>配列の %1 ビットの要素に収まりません</translation>
    </message>
    <message>
        <source>holds more than %1 bytes, the most that guess ranks</source>
        <translation>%1 バイトを超えていて、推測できる量を超えています</translation>
    </message>
    <message>
        <source>holds no array named %1</source>
        <translation>%1 という名前の配列がありません</translation>
    </message>
    <message>
        <source>holds no array of numbers</source>
        <translation>数値の配列がありません</translation>
    </message>
    <message>
        <source>holds no bytes to guess from</source>
        <translation>推測に使えるバイトがありません</translation>
    </message>
    <message>
        <source>is not a C integer literal</source>
        <translation>C の整数リテラルではありません</translation>
    </message>
    <message>
        <source>is not a binary number</source>
        <translation>2進数ではありません</translation>
    </message>
    <message>
        <source>is not a hex number</source>
        <translation>16進数ではありません</translation>
    </message>
    <message>
        <source>is too large: items hold values below 2^64</source>
        <translation>大きすぎます（項目の値は 2^64 未満です）</translation>
    </message>
    <message>
        <source>item %1, %2</source>
        <translation>%1 番目の項目 %2</translation>
    </message>
    <message>
        <source>its %1 byte holds no glyph of %2 in any layout</source>
        <translation>%1 バイトには、どの並びでも %2 のグリフが入りません</translation>
    </message>
    <message>
        <source>its %1 byte holds no glyph of %2 or more</source>
        <translation>%1 バイトには %2 以上のグリフが入りません</translation>
    </message>
    <message>
        <source>its %1 bytes hold no glyph of %2 in any layout</source>
        <translation>%1 バイトには、どの並びでも %2 のグリフが入りません</translation>
    </message>
    <message>
        <source>its %1 bytes hold no glyph of %2 or more</source>
        <translation>%1 バイトには %2 以上のグリフが入りません</translation>
    </message>
    <message>
        <source>larger than %1 MiB, more than this tool reads</source>
        <translation>%1 MiB を超えていて、読み込める大きさを超えています</translation>
    </message>
    <message>
        <source>line %1, column %2</source>
        <translation>%1 行目 %2 文字目</translation>
    </message>
    <message>
        <source>line %1, column %2: %3 closes no array</source>
        <translation>%1 行目 %2 文字目: %3 で閉じる配列がありません</translation>
    </message>
    <message>
        <source>line %1, column %2: %3 does not give a size from 1 to 1024</source>
        <translation>%1 行目 %2 文字目: %3 は 1 から 1024 の大きさを与えていません</translation>
    </message>
    <message>
        <source>line %1, column %2: %3 is neither a hex number nor a word of a C declaration</source>
        <translation>%1 行目 %2 文字目: %3 は16進数でも C の宣言の語でもありません</translation>
    </message>
    <message>
        <source>line %1, column %2: %3 stands inside an array's braces</source>
        <translation>%1 行目 %2 文字目: %3 が配列の中括弧の中にあります</translation>
    </message>
    <message>
        <source>line %1, column %2: carriage return without a line feed after it</source>
        <translation>%1 行目 %2 文字目: 後に改行のない復帰文字があります</translation>
    </message>
    <message>
        <source>line %1, column %2: item %3, %4, does not fit in the array's %5-bit elements</source>
        <translation>%1 行目 %2 文字目: %3 番目の項目 %4 は配列の %5 ビットの要素に収まりません</translation>
    </message>
    <message>
        <source>line %1, column %2: item %3, %4, is not a C integer literal</source>
        <translation>%1 行目 %2 文字目: %3 番目の項目 %4 は C の整数リテラルではありません</translation>
    </message>
    <message>
        <source>line %1, column %2: item %3, %4, is not a binary number</source>
        <translation>%1 行目 %2 文字目: %3 番目の項目 %4 は2進数ではありません</translation>
    </message>
    <message>
        <source>line %1, column %2: item %3, %4, is not a hex number</source>
        <translation>%1 行目 %2 文字目: %3 番目の項目 %4 は16進数ではありません</translation>
    </message>
    <message>
        <source>line %1, column %2: item %3, %4, is too large: items hold values below 2^64</source>
        <translation>%1 行目 %2 文字目: %3 番目の項目 %4 は大きすぎます（項目の値は 2^64 未満です）</translation>
    </message>
    <message>
        <source>line %1, column %2: the text ends inside a /* comment</source>
        <translation>%1 行目 %2 文字目: テキストが /* コメントの中で終わっています</translation>
    </message>
    <message>
        <source>line %1, column %2: the text ends inside an array: a } is missing</source>
        <translation>%1 行目 %2 文字目: テキストが配列の中で終わっています: } がありません</translation>
    </message>
    <message>
        <source>line %1, column %2: unexpected byte %3, rows hold only '#' and '.'</source>
        <translation>%1 行目 %2 文字目: 予期しないバイト %3 があります。行には '#' と '.' だけが使えます</translation>
    </message>
    <message>
        <source>line %1, column %2: unexpected character '%3', rows hold only '#' and '.'</source>
        <translation>%1 行目 %2 文字目: 予期しない文字 '%3' があります。行には '#' と '.' だけが使えます</translation>
    </message>
    <message>
        <source>line %1: empty row</source>
        <translation>%1 行目: 空の行です</translation>
    </message>
    <message>
        <source>line %1: more than %3 rows</source>
        <translation>%1 行目: %3 行を超えています</translation>
    </message>
    <message>
        <source>line %1: row has %3 cells, the first row has %4</source>
        <translation>%1 行目: この行は %3 セルですが、最初の行は %4 セルです</translation>
    </message>
    <message>
        <source>line %1: row has more than %3 cells</source>
        <translation>%1 行目: 行が %3 セルを超えています</translation>
    </message>
    <message>
        <source>line %1: '%3' does not belong in a line of metrics, which reads '# WxH --advance N --x-offset N --y-offset N'</source>
        <translation>%1 行目: 「%3」はメトリクスの行に書けません。この行は「# WxH --advance N --x-offset N --y-offset N」の形です</translation>
    </message>
    <message>
        <source>No pixel is lit, though the picture is not blank: try Threshold with Auto, or a dither</source>
        <translation>画像は空白ではありませんが、点灯したピクセルがありません。しきい値の「自動」かディザを試してください</translation>
    </message>
    <message>
        <source>Every pixel is lit, though the picture is not blank: try Threshold with Auto, or Invert</source>
        <translation>画像は空白ではありませんが、すべてのピクセルが点灯しています。しきい値の「自動」か「白黒逆」を試してください</translation>
    </message>
    <message>
        <source>Go to code…</source>
        <translation>コードへ移動…</translation>
    </message>
    <message>
        <source>Go to code</source>
        <translation>コードへ移動</translation>
    </message>
    <message>
        <source>The code point (U+4E2D, 0xB0, 176) or the character:</source>
        <translation>コードポイント (U+4E2D、0xB0、176) または文字:</translation>
    </message>
    <message>
        <source>No glyph of the table has the code %1</source>
        <translation>テーブルにコード %1 のグリフはありません</translation>
    </message>
    <message>
        <source>no rows: the text is empty</source>
        <translation>行がありません: テキストが空です</translation>
    </message>
    <message>
        <source>the bit depth is not 1, 2, 4, 8 or 16</source>
        <translation>ビット深度が 1、2、4、8、16 のいずれでもありません</translation>
    </message>
    <message>
        <source>the bit depth is not allowed for the colour type</source>
        <translation>ビット深度がカラータイプに合いません</translation>
    </message>
    <message>
        <source>the colour type is not 0, 2, 3, 4 or 6</source>
        <translation>カラータイプが 0、2、3、4、6 のいずれでもありません</translation>
    </message>
    <message>
        <source>the compression method is not 0</source>
        <translation>圧縮方式が 0 ではありません</translation>
    </message>
    <message>
        <source>the filter method is not 0</source>
        <translation>フィルター方式が 0 ではありません</translation>
    </message>
    <message>
        <source>the height is 0</source>
        <translation>高さが 0 です</translation>
    </message>
    <message>
        <source>the height is above 65535</source>
        <translation>高さが 65535 を超えています</translation>
    </message>
    <message>
        <source>the height is out of range</source>
        <translation>高さが範囲外です</translation>
    </message>
    <message>
        <source>the interlace method is not 0 or 1</source>
        <translation>インターレース方式が 0 でも 1 でもありません</translation>
    </message>
    <message>
        <source>the width is 0</source>
        <translation>幅が 0 です</translation>
    </message>
    <message>
        <source>the width is above 65535</source>
        <translation>幅が 65535 を超えています</translation>
    </message>
    <message>
        <source>the width is out of range</source>
        <translation>幅が範囲外です</translation>
    </message>
    <message>
        <source>the width is too large</source>
        <translation>幅が大きすぎます</translation>
    </message>
    <message>
        <source>%1 addresses at most %2 bytes of bitmaps; this table needs %3</source>
        <translation>%1 が扱えるビットマップは %2 バイトまでです。この表には %3 バイト必要です</translation>
    </message>
    <message>
        <source>%1 cannot hold this table</source>
        <translation>%1 ではこの表を保存できません</translation>
    </message>
    <message>
        <source>%1 files are read here but not written: write BDF instead</source>
        <translation>%1 ファイルは読み込めますが書き出せません。代わりに BDF で書き出してください</translation>
    </message>
    <message>
        <source>%1 holds %2 bytes, not a whole number of glyphs of %3 bytes</source>
        <translation>%1 は %2 バイトで、%3 バイトのグリフの整数個になりません</translation>
    </message>
    <message>
        <source>%1 holds codes up to %2; this table has %3</source>
        <translation>%1 が扱えるコードは %2 までです。この表には %3 があります</translation>
    </message>
    <message>
        <source>%1 holds every glyph in one cell, and this table's glyphs span %2 pixels, more than 1024 x 1024</source>
        <translation>%1 はすべてのグリフを一つのセルに収めますが、この表のグリフは %2 ピクセルにわたり、1024 x 1024 を超えます</translation>
    </message>
    <message>
        <source>%1 holds glyphs %2 pixels high; this table's are %3</source>
        <translation>%1 が扱えるグリフの高さは %2 ピクセルです。この表のグリフは %3 ピクセルです</translation>
    </message>
    <message>
        <source>%1 is no font or glyph table that this tool reads</source>
        <translation>%1 はこのツールが読めるフォントやグリフ表ではありません</translation>
    </message>
    <message>
        <source>%1 needs codes, and no glyph of this table has one</source>
        <translation>%1 にはコードが必要ですが、この表のグリフにはコードがありません</translation>
    </message>
    <message>
        <source>Damaged %1 file, line %2: %3 does not give valid numbers</source>
        <translation>%1 ファイルが壊れています（%2 行目）: %3 の数値が正しくありません</translation>
    </message>
    <message>
        <source>Damaged %1 file, line %2: %3 hex digits do not make a glyph 16 pixels high</source>
        <translation>%1 ファイルが壊れています（%2 行目）: %3 桁の16進数では高さ 16 ピクセルのグリフになりません</translation>
    </message>
    <message>
        <source>Damaged %1 file, line %2: %3 is missing here</source>
        <translation>%1 ファイルが壊れています（%2 行目）: ここに %3 がありません</translation>
    </message>
    <message>
        <source>Damaged %1 file, line %2: a bitmap row is not hex digits</source>
        <translation>%1 ファイルが壊れています（%2 行目）: ビットマップの行が16進数ではありません</translation>
    </message>
    <message>
        <source>Damaged %1 file, line %2: a glyph of %3 x %4 pixels is not from 0 to 1024 pixels each way</source>
        <translation>%1 ファイルが壊れています（%2 行目）: %3 x %4 ピクセルのグリフは、縦横 0 から 1024 ピクセルの範囲外です</translation>
    </message>
    <message>
        <source>Damaged %1 file, line %2: it ends early</source>
        <translation>%1 ファイルが壊れています（%2 行目）: 途中で終わっています</translation>
    </message>
    <message>
        <source>Damaged %1 file, line %2: it holds %3 glyphs where it says %4</source>
        <translation>%1 ファイルが壊れています（%2 行目）: グリフは %4 個とされていますが、%3 個あります</translation>
    </message>
    <message>
        <source>Damaged %1 file, line %2: its %3 table is not valid</source>
        <translation>%1 ファイルが壊れています（%2 行目）: %3 テーブルが正しくありません</translation>
    </message>
    <message>
        <source>Damaged %1 file, line %2: its %3 table lies outside the file</source>
        <translation>%1 ファイルが壊れています（%2 行目）: %3 テーブルがファイルの外にあります</translation>
    </message>
    <message>
        <source>Damaged %1 file, line %2: its Unicode table is damaged</source>
        <translation>%1 ファイルが壊れています（%2 行目）: Unicode 表が壊れています</translation>
    </message>
    <message>
        <source>Damaged %1 file, line %2: its compressed data does not inflate</source>
        <translation>%1 ファイルが壊れています（%2 行目）: 圧縮データを展開できません</translation>
    </message>
    <message>
        <source>Damaged %1 file, line %2: its compressed data does not inflate: %3</source>
        <translation>%1 ファイルが壊れています（%2 行目）: 圧縮データを展開できません: %3</translation>
    </message>
    <message>
        <source>Damaged %1 file, line %2: its data is not valid</source>
        <translation>%1 ファイルが壊れています（%2 行目）: データが正しくありません</translation>
    </message>
    <message>
        <source>Damaged %1 file, line %2: its header is not valid</source>
        <translation>%1 ファイルが壊れています（%2 行目）: ヘッダーが正しくありません</translation>
    </message>
    <message>
        <source>Damaged %1 file, line %2: the GFXfont %3 does not give its arrays and codes</source>
        <translation>%1 ファイルが壊れています（%2 行目）: GFXfont %3 が配列とコードを示していません</translation>
    </message>
    <message>
        <source>Damaged %1 file, line %2: the bitmap has %3 rows where its box gives %4</source>
        <translation>%1 ファイルが壊れています（%2 行目）: ビットマップは %3 行ですが、枠では %4 行です</translation>
    </message>
    <message>
        <source>Damaged %1 file, line %2: the bitmap of glyph %3 lies outside the bitmaps</source>
        <translation>%1 ファイルが壊れています（%2 行目）: グリフ %3 のビットマップがビットマップ配列の外にあります</translation>
    </message>
    <message>
        <source>Damaged %1 file, line %2: the line is not CODE:HEX</source>
        <translation>%1 ファイルが壊れています（%2 行目）: 行が CODE:HEX の形ではありません</translation>
    </message>
    <message>
        <source>Damaged %1 file: %3 does not give valid numbers</source>
        <translation>%1 ファイルが壊れています: %3 の数値が正しくありません</translation>
    </message>
    <message>
        <source>Damaged %1 file: %3 hex digits do not make a glyph 16 pixels high</source>
        <translation>%1 ファイルが壊れています: %3 桁の16進数では高さ 16 ピクセルのグリフになりません</translation>
    </message>
    <message>
        <source>Damaged %1 file: %3 is missing here</source>
        <translation>%1 ファイルが壊れています: ここに %3 がありません</translation>
    </message>
    <message>
        <source>Damaged %1 file: a bitmap row is not hex digits</source>
        <translation>%1 ファイルが壊れています: ビットマップの行が16進数ではありません</translation>
    </message>
    <message>
        <source>Damaged %1 file: a glyph of %3 x %4 pixels is not from 0 to 1024 pixels each way</source>
        <translation>%1 ファイルが壊れています: %3 x %4 ピクセルのグリフは、縦横 0 から 1024 ピクセルの範囲外です</translation>
    </message>
    <message>
        <source>Damaged %1 file: it ends early</source>
        <translation>%1 ファイルが壊れています: 途中で終わっています</translation>
    </message>
    <message>
        <source>Damaged %1 file: it holds %3 glyphs where it says %4</source>
        <translation>%1 ファイルが壊れています: グリフは %4 個とされていますが、%3 個あります</translation>
    </message>
    <message>
        <source>Damaged %1 file: its %3 table is not valid</source>
        <translation>%1 ファイルが壊れています: %3 テーブルが正しくありません</translation>
    </message>
    <message>
        <source>Damaged %1 file: its %3 table lies outside the file</source>
        <translation>%1 ファイルが壊れています: %3 テーブルがファイルの外にあります</translation>
    </message>
    <message>
        <source>Damaged %1 file: its Unicode table is damaged</source>
        <translation>%1 ファイルが壊れています: Unicode 表が壊れています</translation>
    </message>
    <message>
        <source>Damaged %1 file: its compressed data does not inflate</source>
        <translation>%1 ファイルが壊れています: 圧縮データを展開できません</translation>
    </message>
    <message>
        <source>Damaged %1 file: its compressed data does not inflate: %3</source>
        <translation>%1 ファイルが壊れています: 圧縮データを展開できません: %3</translation>
    </message>
    <message>
        <source>Damaged %1 file: its data is not valid</source>
        <translation>%1 ファイルが壊れています: データが正しくありません</translation>
    </message>
    <message>
        <source>Damaged %1 file: its header is not valid</source>
        <translation>%1 ファイルが壊れています: ヘッダーが正しくありません</translation>
    </message>
    <message>
        <source>Damaged %1 file: the GFXfont %3 does not give its arrays and codes</source>
        <translation>%1 ファイルが壊れています: GFXfont %3 が配列とコードを示していません</translation>
    </message>
    <message>
        <source>Damaged %1 file: the bitmap has %3 rows where its box gives %4</source>
        <translation>%1 ファイルが壊れています: ビットマップは %3 行ですが、枠では %4 行です</translation>
    </message>
    <message>
        <source>Damaged %1 file: the bitmap of glyph %3 lies outside the bitmaps</source>
        <translation>%1 ファイルが壊れています: グリフ %3 のビットマップがビットマップ配列の外にあります</translation>
    </message>
    <message>
        <source>Damaged %1 file: the line is not CODE:HEX</source>
        <translation>%1 ファイルが壊れています: 行が CODE:HEX の形ではありません</translation>
    </message>
    <message>
        <source>The %1 file holds %2 glyphs, more than the %3 this tool reads</source>
        <translation>%1 ファイルのグリフは %2 個で、このツールが読める %3 個を超えています</translation>
    </message>
    <message>
        <source>The %1 file is larger than %2 MiB, the most this tool reads</source>
        <translation>%1 ファイルは、このツールが読める %2 MiB を超えています</translation>
    </message>
    <message>
        <source>The %2 of the glyph of %3 does not fit in %1 (at most %4)</source>
        <translation>%3 のグリフの %2 が %1 に収まりません（最大 %4）</translation>
    </message>
    <message>
        <source>The glyph is %1; the table's glyphs are %2</source>
        <translation>グリフは %1 ですが、表のグリフは %2 です</translation>
    </message>
    <message>
        <source>The text would make a picture of %1 pixels, more than %2</source>
        <translation>テキストの画像が %1 ピクセルになり、%2 を超えます</translation>
    </message>
    <message>
        <source>does not say the size of the glyphs of %1: give their size</source>
        <translation>%1 のグリフのサイズが書かれていません。サイズを指定してください</translation>
    </message>
    <message>
        <source>has no glyph of %1</source>
        <translation>%1 のグリフがありません</translation>
    </message>
    <message>
        <source>has no place for a glyph of %1</source>
        <translation>%1 のグリフを置く場所がありません</translation>
    </message>
    <message>
        <source>holds several glyph tables: %1; name the one to use</source>
        <translation>グリフ表が複数あります: %1。使う表の名前を指定してください</translation>
    </message>
    <message>
        <source>is no font or glyph table that this tool reads</source>
        <translation>このツールが読めるフォントやグリフ表ではありません</translation>
    </message>
    <message>
        <source>Stretch</source>
        <translation>引き伸ばし</translation>
    </message>
    <message>
        <source>Contain</source>
        <translation>全体を収める</translation>
    </message>
    <message>
        <source>Cover</source>
        <translation>全面を覆う</translation>
    </message>
    <message>
        <source>1:1</source>
        <translation>等倍</translation>
    </message>
    <message>
        <source>Black only</source>
        <translation>黒のみ</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>しきい値</translation>
    </message>
    <message>
        <source>Blue noise</source>
        <translation>ブルーノイズ</translation>
    </message>
    <message>
        <source>How the picture covers the glyph</source>
        <translation>画像をグリフにどう合わせるか</translation>
    </message>
    <message>
        <source>How the picture's greys become pixels: nearly black ones only (as B/W Image -&gt; Hex always did), those below a level, or a dither in linear light</source>
        <translation>画像の濃淡を画素にする方法: ほぼ黒の画素のみ（B/W画像-&gt; Hex の従来どおり）、レベル未満の画素、またはリニア光でのディザ</translation>
    </message>
    <message>
        <source>Pixels darker than this share of white, in linear light, are lit</source>
        <translation>リニア光で白に対するこの割合より暗い画素が点灯します</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>The level that splits the picture's greys best (Otsu's method)</source>
        <translation>画像の濃淡を最もよく二分するレベル（大津の方法）</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>白黒逆</translation>
    </message>
    <message>
        <source>Light the pixels where the picture is light</source>
        <translation>画像の明るい所の画素を点灯します</translation>
    </message>
    <message>
        <source>Show pixels</source>
        <translation>画素を表示</translation>
    </message>
    <message>
        <source>The preview shows the pixels that B/W Image -&gt; Hex gives</source>
        <translation>プレビューに B/W画像-&gt; Hex が作る画素を表示します</translation>
    </message>
    <message>
        <source>Image -&gt; Glyph</source>
        <translation>画像-&gt; 絵</translation>
    </message>
    <message>
        <source>Put the picture's pixels into the editor grid</source>
        <translation>画像の画素を編集グリッドに入れます</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>配置</translation>
    </message>
    <message>
        <source>Pixels</source>
        <translation>画素化</translation>
    </message>
    <message>
        <source>Rows, MSB first</source>
        <translation>行、MSB が先</translation>
    </message>
    <message>
        <source>Pages, LSB at top</source>
        <translation>ページ、LSB が上</translation>
    </message>
    <message>
        <source>Columns, LSB at top</source>
        <translation>列、LSB が上</translation>
    </message>
    <message>
        <source>Packed</source>
        <translation>詰め</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>カスタム</translation>
    </message>
    <message>
        <source>Any layout, bit order and partial byte</source>
        <translation>並び、ビット順、端数バイトを自由に選びます</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>行</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>ページ</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>列</translation>
    </message>
    <message>
        <source>MSB first</source>
        <translation>MSB が先</translation>
    </message>
    <message>
        <source>LSB first</source>
        <translation>LSB が先</translation>
    </message>
    <message>
        <source>Low bits</source>
        <translation>下位ビット</translation>
    </message>
    <message>
        <source>High bits</source>
        <translation>上位ビット</translation>
    </message>
    <message>
        <source>List</source>
        <translation>リスト</translation>
    </message>
    <message>
        <source>C array</source>
        <translation>C の配列</translation>
    </message>
    <message>
        <source>Binary</source>
        <translation>2 進</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>出力先</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>並び</translation>
    </message>
    <message>
        <source>Bits</source>
        <translation>ビット</translation>
    </message>
    <message>
        <source>Partial</source>
        <translation>端数</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>形式</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Per line</source>
        <translation>1 行に</translation>
    </message>
    <message>
        <source>One line</source>
        <translation>1 行</translation>
    </message>
    <message>
        <source>How the pixels are cut into bytes</source>
        <translation>画素をバイトに区切る方法</translation>
    </message>
    <message>
        <source>Which bit of a byte holds its first pixel (the leftmost, or the topmost in pages and columns)</source>
        <translation>バイトの最初の画素 (左端、ページと列では上端) を持つビット</translation>
    </message>
    <message>
        <source>Where the pixels of a byte that is only partly filled sit</source>
        <translation>一部だけ埋まるバイトで画素が入る位置</translation>
    </message>
    <message>
        <source>The text of the bytes: the prefixed list, a C array, or 0b literals</source>
        <translation>バイトの書き方: 記号付きのリスト、C の配列、0b リテラル</translation>
    </message>
    <message>
        <source>The C array's name</source>
        <translation>C の配列の名前</translation>
    </message>
    <message>
        <source>Put the array in program memory (AVR Arduino boards)</source>
        <translation>配列をプログラム メモリに置きます (AVR の Arduino ボード)</translation>
    </message>
    <message>
        <source>Bytes on each line of the text</source>
        <translation>テキストの 1 行あたりのバイト数</translation>
    </message>
    <message>
        <source>Each row from the left in whole bytes, the leftmost pixel in the top bit, a row's last pixels in the low bits of its last byte. What Glyph -&gt; Hex has always written; many LCD fonts, and Adafruit GFX drawBitmap when the width is a multiple of 8.</source>
        <translation>各行を左からバイト単位で、左端の画素を最上位ビットに、行の残りの画素は最後のバイトの下位ビットに置きます。絵-&gt; Hex が従来書いてきた形です。多くの LCD フォント、幅が 8 の倍数のときの Adafruit GFX drawBitmap が読みます。</translation>
    </message>
    <message>
        <source>Each row from the left in whole bytes, the leftmost pixel in the top bit, padded at the right: Adafruit GFX drawBitmap, u8g2 drawBitmap, LVGL 1-bit images.</source>
        <translation>各行を左からバイト単位で、左端の画素を最上位ビットに、右端を詰め物で埋めます: Adafruit GFX drawBitmap、u8g2 drawBitmap、LVGL の 1 ビット画像。</translation>
    </message>
    <message>
        <source>Each row from the left in whole bytes, the leftmost pixel in bit 0: X bitmaps, u8g2 drawXBM, Adafruit GFX drawXBitmap.</source>
        <translation>各行を左からバイト単位で、左端の画素をビット 0 に置きます: X ビットマップ、u8g2 drawXBM、Adafruit GFX drawXBitmap。</translation>
    </message>
    <message>
        <source>Pages of 8 rows from the top, a byte per column, the top row in bit 0: the memory of SSD1306, SH1106, ST7565 and PCD8544 displays, Adafruit SSD1306 and u8g2 page buffers.</source>
        <translation>上から 8 行ずつのページ、列ごとに 1 バイト、上の行をビット 0 に置きます: SSD1306、SH1106、ST7565、PCD8544 の表示メモリ、Adafruit SSD1306 と u8g2 のページ バッファ。</translation>
    </message>
    <message>
        <source>Each column from the top in whole bytes, the top row in bit 0: 5 x 7 character fonts such as Adafruit GFX's classic font and KS0108 and Nokia 5110 libraries' fonts.</source>
        <translation>各列を上からバイト単位で、上の行をビット 0 に置きます: Adafruit GFX の標準フォントや KS0108、Nokia 5110 のライブラリのような 5 x 7 の文字フォント。</translation>
    </message>
    <message>
        <source>All pixels row after row in one stream of bits, the first in the top bit, padded only at the end: the bitmaps of Adafruit GFX fonts (GFXglyph).</source>
        <translation>すべての画素を行の順に一続きのビット列にし、最初の画素を最上位ビットに、詰め物は最後だけに置きます: Adafruit GFX フォント (GFXglyph) のビットマップ。</translation>
    </message>
    <message>
        <source>%1, %2: byte %3 = 0x%4, bit %5</source>
        <translation>%1, %2: バイト %3 = 0x%4、ビット %5</translation>
    </message>
    <message>
        <source>rows</source>
        <translation>行</translation>
    </message>
    <message>
        <source>pages</source>
        <translation>ページ</translation>
    </message>
    <message>
        <source>columns</source>
        <translation>列</translation>
    </message>
    <message>
        <source>packed</source>
        <translation>詰め</translation>
    </message>
    <message>
        <source>msb first</source>
        <translation>MSB が先</translation>
    </message>
    <message>
        <source>lsb first</source>
        <translation>LSB が先</translation>
    </message>
    <message>
        <source>, partial bytes high</source>
        <translation>、端数は上位ビット</translation>
    </message>
    <message>
        <source>: %1 glyphs</source>
        <translation>: %1 文字</translation>
    </message>
    <message>
        <source>Readings of the pasted bytes</source>
        <translation>貼り付けたバイトの読み方</translation>
    </message>
    <message>
        <source> (or %1: same pixels)</source>
        <translation> (%1 でも同じ画素)</translation>
    </message>
    <message>
        <source>: 1 glyph</source>
        <translation>: 1 文字</translation>
    </message>
    <message>
        <source>Reading the pasted bytes…</source>
        <translation>貼り付けたバイトの読み方を探しています…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Fonts and glyph tables</source>
        <translation>フォントと文字テーブル</translation>
    </message>
    <message>
        <source>Open a font or glyph table</source>
        <translation>フォントまたは文字テーブルを開く</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>保存されていない変更</translation>
    </message>
    <message>
        <source>Save the changes to %1 before closing it?</source>
        <translation>%1 を閉じる前に変更を保存しますか?</translation>
    </message>
    <message>
        <source>File changed</source>
        <translation>ファイルが変更されました</translation>
    </message>
    <message>
        <source>%1 was changed by another program since it was opened. Save over it?</source>
        <translation>%1 は開いた後に別のプログラムで変更されました。上書きして保存しますか?</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>%1 を保存しました</translation>
    </message>
    <message>
        <source>Open a glyph table</source>
        <translation>文字テーブルを開く</translation>
    </message>
    <message>
        <source>The file holds several tables; open:</source>
        <translation>このファイルには複数のテーブルがあります。開くテーブル:</translation>
    </message>
    <message>
        <source>Sample text</source>
        <translation>見本の文字列</translation>
    </message>
    <message>
        <source>Save the table as</source>
        <translation>テーブルに名前を付けて保存</translation>
    </message>
    <message>
        <source>Copy the table as C</source>
        <translation>テーブルを C としてコピー</translation>
    </message>
    <message>
        <source>The table is on the clipboard as C: %1 glyphs</source>
        <translation>テーブルを C としてクリップボードに置きました: %1 文字</translation>
    </message>
    <message>
        <source>New glyph table</source>
        <translation>新しい文字テーブル</translation>
    </message>
    <message>
        <source>Cell width</source>
        <translation>セルの幅</translation>
    </message>
    <message>
        <source>Cell height</source>
        <translation>セルの高さ</translation>
    </message>
    <message>
        <source>First code</source>
        <translation>最初のコード</translation>
    </message>
    <message>
        <source>Last code</source>
        <translation>最後のコード</translation>
    </message>
    <message>
        <source>New table</source>
        <translation>新しいテーブル</translation>
    </message>
    <message>
        <source>A table of %1 glyphs of %2 x %3 is too large</source>
        <translation>%2 x %3 の文字 %1 個のテーブルは大きすぎます</translation>
    </message>
    <message>
        <source>Add a glyph</source>
        <translation>文字を追加</translation>
    </message>
    <message>
        <source>Remove the glyphs</source>
        <translation>文字を削除</translation>
    </message>
    <message>
        <source>Set the code…</source>
        <translation>コードを設定…</translation>
    </message>
    <message>
        <source>Set the advance…</source>
        <translation>送り幅を設定…</translation>
    </message>
    <message>
        <source>Copy the glyphs</source>
        <translation>文字をコピー</translation>
    </message>
    <message>
        <source>Paste the glyphs</source>
        <translation>文字を貼り付け</translation>
    </message>
    <message>
        <source>Cell size…</source>
        <translation>セルの大きさ…</translation>
    </message>
    <message>
        <source>Baseline…</source>
        <translation>ベースライン…</translation>
    </message>
    <message>
        <source>  ·  %1 x %2, advance %3, baseline %4</source>
        <translation>  ·  %1 x %2、送り幅 %3、ベースライン %4</translation>
    </message>
    <message>
        <source>The glyph was fitted to the table's %1 x %2 cell</source>
        <translation>文字をテーブルの %1 x %2 のセルに合わせました</translation>
    </message>
    <message>
        <source>The table holds as many glyphs as it can</source>
        <translation>テーブルにはこれ以上文字を入れられません</translation>
    </message>
    <message>
        <source>Glyphs cannot be removed from a table in a C file: its array keeps its length</source>
        <translation>C ファイルのテーブルからは文字を削除できません: 配列の長さは変わりません</translation>
    </message>
    <message>
        <source>A table keeps at least one glyph</source>
        <translation>テーブルには少なくとも 1 文字が必要です</translation>
    </message>
    <message>
        <source>In a %1 a glyph's code is its place in the table</source>
        <translation>%1 では文字のコードはテーブル内の位置で決まります</translation>
    </message>
    <message>
        <source>Set the code</source>
        <translation>コードを設定</translation>
    </message>
    <message>
        <source>The glyph's code point:</source>
        <translation>文字のコードポイント:</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no code point: type U+0041, 0x41, 65 or the character</source>
        <translation>&quot;%1&quot; はコードポイントではありません: U+0041、0x41、65 または文字そのものを入力してください</translation>
    </message>
    <message>
        <source>%1 is the code of another glyph</source>
        <translation>%1 は別の文字のコードです</translation>
    </message>
    <message>
        <source>Every glyph of a fixed-cell table advances by its cell</source>
        <translation>固定セルのテーブルの文字はセルの幅だけ進みます</translation>
    </message>
    <message>
        <source>Set the advance</source>
        <translation>送り幅を設定</translation>
    </message>
    <message>
        <source>How far the pen moves after the glyph:</source>
        <translation>文字の後にペンが進む幅:</translation>
    </message>
    <message>
        <source>The advance is a number from 0 to %1</source>
        <translation>送り幅は 0 から %1 までの数です</translation>
    </message>
    <message>
        <source>The glyphs of a proportional font have no one cell size</source>
        <translation>プロポーショナルフォントの文字には共通のセルの大きさがありません</translation>
    </message>
    <message>
        <source>A table in a C file keeps the cell its array is read in; Save As writes it anew</source>
        <translation>C ファイルのテーブルは配列を読んだセルの大きさのままです。名前を付けて保存すると新しく書けます</translation>
    </message>
    <message>
        <source>Cell size</source>
        <translation>セルの大きさ</translation>
    </message>
    <message>
        <source>Width x height of every cell (pixels are kept, cut or padded at the right and bottom):</source>
        <translation>すべてのセルの幅 x 高さ (ピクセルは保たれ、右と下で切り取りまたは追加されます):</translation>
    </message>
    <message>
        <source>A cell is 1 to %1 pixels each way, typed as 8 x 16</source>
        <translation>セルは縦横 1 から %1 ピクセルで、8 x 16 のように入力します</translation>
    </message>
    <message>
        <source>Baseline</source>
        <translation>ベースライン</translation>
    </message>
    <message>
        <source>Rows above the baseline, from the cell's top (0 to %1):</source>
        <translation>セルの上端からベースラインまでの行数 (0 から %1):</translation>
    </message>
    <message>
        <source>The baseline lies 0 to %1 rows under the cell's top</source>
        <translation>ベースラインはセルの上端から 0 から %1 行の位置です</translation>
    </message>
    <message>
        <source>%1 glyphs on the clipboard</source>
        <translation>%1 文字をクリップボードに置きました</translation>
    </message>
    <message>
        <source>The clipboard holds no glyphs</source>
        <translation>クリップボードに文字がありません</translation>
    </message>
    <message>
        <source>%1 glyphs pasted</source>
        <translation>%1 文字を貼り付けました</translation>
    </message>
    <message>
        <source>%1 of %2 glyphs pasted: the table ends</source>
        <translation>%2 文字のうち %1 文字を貼り付けました: テーブルの終わりです</translation>
    </message>
    <message>
        <source>C table</source>
        <translation>C テーブル</translation>
    </message>
    <message>
        <source>GFX font</source>
        <translation>GFX フォント</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>切り取り</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>貼り付け</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>すべて選択</translation>
    </message>
    <message>
        <source>Drop the selection</source>
        <translation>選択を解除</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>ずらす</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>上へ</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>下へ</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左へ</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右へ</translation>
    </message>
    <message>
        <source>Up, around the edge</source>
        <translation>上へ (端から回り込む)</translation>
    </message>
    <message>
        <source>Down, around the edge</source>
        <translation>下へ (端から回り込む)</translation>
    </message>
    <message>
        <source>Left, around the edge</source>
        <translation>左へ (端から回り込む)</translation>
    </message>
    <message>
        <source>Right, around the edge</source>
        <translation>右へ (端から回り込む)</translation>
    </message>
    <message>
        <source>Flip horizontally</source>
        <translation>左右反転</translation>
    </message>
    <message>
        <source>Flip vertically</source>
        <translation>上下反転</translation>
    </message>
    <message>
        <source>Rotate clockwise</source>
        <translation>右に 90 度回転</translation>
    </message>
    <message>
        <source>Rotate counter-clockwise</source>
        <translation>左に 90 度回転</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>塗りつぶし</translation>
    </message>
    <message>
        <source>Line to here</source>
        <translation>ここまで線を引く</translation>
    </message>
    <message>
        <source>Rectangle to here</source>
        <translation>ここまで四角形を描く</translation>
    </message>
    <message>
        <source>Canvas size…</source>
        <translation>キャンバスの大きさ…</translation>
    </message>
    <message>
        <source>Canvas size</source>
        <translation>キャンバスの大きさ</translation>
    </message>
    <message>
        <source>%1 x %2 cells on the clipboard, as a picture and as text</source>
        <translation>%1 x %2 のセルを画像とテキストでクリップボードに置きました</translation>
    </message>
    <message>
        <source>Paste: the clipboard holds no picture and no text art</source>
        <translation>貼り付け: クリップボードに画像もテキストアートもありません</translation>
    </message>
    <message>
        <source>Only a square glyph turns whole: select the cells to turn</source>
        <translation>回転できるのは正方形の文字全体だけです: 回転するセルを選択してください</translation>
    </message>
    <message>
        <source>Point at the cell to draw to</source>
        <translation>描く先のセルを指してください</translation>
    </message>
    <message>
        <source>A table's glyphs take its cell: change it with the table's Cell size</source>
        <translation>テーブルの文字はそのセルの大きさです: テーブルの「セルの大きさ」で変えてください</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>幅</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高さ</translation>
    </message>
    <message>
        <source>Anchor</source>
        <translation>基準位置</translation>
    </message>
    <message>
        <source>Keep the picture at the top left</source>
        <translation>絵を左上に保つ</translation>
    </message>
    <message>
        <source>Keep the picture at the top, centred</source>
        <translation>絵を上の中央に保つ</translation>
    </message>
    <message>
        <source>Keep the picture at the top right</source>
        <translation>絵を右上に保つ</translation>
    </message>
    <message>
        <source>Keep the picture at the left, centred</source>
        <translation>絵を左の中央に保つ</translation>
    </message>
    <message>
        <source>Keep the picture in the centre</source>
        <translation>絵を中央に保つ</translation>
    </message>
    <message>
        <source>Keep the picture at the right, centred</source>
        <translation>絵を右の中央に保つ</translation>
    </message>
    <message>
        <source>Keep the picture at the bottom left</source>
        <translation>絵を左下に保つ</translation>
    </message>
    <message>
        <source>Keep the picture at the bottom, centred</source>
        <translation>絵を下の中央に保つ</translation>
    </message>
    <message>
        <source>Keep the picture at the bottom right</source>
        <translation>絵を右下に保つ</translation>
    </message>
    <message>
        <source>Column %1, row %2: %3</source>
        <translation>列 %1、行 %2: %3</translation>
    </message>
    <message>
        <source>lit</source>
        <translation>点灯</translation>
    </message>
    <message>
        <source>dark</source>
        <translation>消灯</translation>
    </message>
    <message>
        <source>The glyph's width in cells</source>
        <translation>文字の幅 (セル数)</translation>
    </message>
    <message>
        <source>The glyph's height in cells</source>
        <translation>文字の高さ (セル数)</translation>
    </message>
    <message>
        <source>Makes every cell of the glyph dark</source>
        <translation>文字のすべてのセルを消灯にします</translation>
    </message>
    <message>
        <source>Toggles every cell of the glyph</source>
        <translation>文字のすべてのセルを反転します</translation>
    </message>
    <message>
        <source>Editor grid</source>
        <translation>編集グリッド</translation>
    </message>
    <message>
        <source>The glyph, one cell per pixel: a click toggles a cell, a drag with the right button paints, the context menu holds the drawing operations</source>
        <translation>文字を 1 画素 1 セルで表示します: クリックでセルを反転、右ボタンのドラッグで描画、コンテキストメニューに描画の操作があります</translation>
    </message>
    <message>
        <source>Opens a picture to trace or to turn into pixels</source>
        <translation>なぞる、または画素にする画像を開きます</translation>
    </message>
    <message>
        <source>Takes the picture on the clipboard</source>
        <translation>クリップボードの画像を取り込みます</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>プレビュー</translation>
    </message>
    <message>
        <source>The picture under a grid of the glyph's cells</source>
        <translation>文字のセルのグリッドを重ねた画像</translation>
    </message>
    <message>
        <source>Thumbnail</source>
        <translation>縮小表示</translation>
    </message>
    <message>
        <source>The glyph at the zoom chosen under it</source>
        <translation>下で選んだ倍率の文字</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>倍率</translation>
    </message>
    <message>
        <source>The thumbnail's cell size, 1 to 10 pixels</source>
        <translation>縮小表示のセルの大きさ (1 から 10 ピクセル)</translation>
    </message>
    <message>
        <source>Picture settings and display target</source>
        <translation>画像の設定と表示先</translation>
    </message>
    <message>
        <source>How a picture becomes pixels, and how the glyph is written as bytes</source>
        <translation>画像を画素にする方法と、文字をバイトとして書く方法</translation>
    </message>
    <message>
        <source>How the picture fits the glyph</source>
        <translation>画像を文字に合わせる方法</translation>
    </message>
    <message>
        <source>How the picture's colours become dark and lit cells</source>
        <translation>画像の色を消灯と点灯のセルにする方法</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>しきい値</translation>
    </message>
    <message>
        <source>The threshold between dark and lit</source>
        <translation>消灯と点灯の境目</translation>
    </message>
    <message>
        <source>Takes the threshold from the picture</source>
        <translation>しきい値を画像から決めます</translation>
    </message>
    <message>
        <source>Swaps dark and lit in the picture's pixels</source>
        <translation>画像の画素の消灯と点灯を入れ替えます</translation>
    </message>
    <message>
        <source>Shows the picture's pixels in the preview</source>
        <translation>プレビューに画像の画素を表示します</translation>
    </message>
    <message>
        <source>Puts the picture's pixels into the glyph</source>
        <translation>画像の画素を文字に入れます</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>表示器</translation>
    </message>
    <message>
        <source>The display the bytes are for</source>
        <translation>バイトを送る表示器</translation>
    </message>
    <message>
        <source>How the glyph's cells are laid out in bytes</source>
        <translation>文字のセルをバイトに並べる方法</translation>
    </message>
    <message>
        <source>Bit order</source>
        <translation>ビット順</translation>
    </message>
    <message>
        <source>Which bit of a byte holds the first cell</source>
        <translation>最初のセルを入れるバイトのビット</translation>
    </message>
    <message>
        <source>Partial byte</source>
        <translation>端数のバイト</translation>
    </message>
    <message>
        <source>Where the cells of a byte that is not full go</source>
        <translation>満たないバイトのセルの置き場所</translation>
    </message>
    <message>
        <source>How the bytes are written as text</source>
        <translation>バイトをテキストとして書く形式</translation>
    </message>
    <message>
        <source>Array name</source>
        <translation>配列名</translation>
    </message>
    <message>
        <source>The name of the C array written</source>
        <translation>書き出す C 配列の名前</translation>
    </message>
    <message>
        <source>Puts the array in program memory</source>
        <translation>配列をプログラムメモリに置きます</translation>
    </message>
    <message>
        <source>Bytes per line</source>
        <translation>1 行のバイト数</translation>
    </message>
    <message>
        <source>How many bytes a line of the text holds</source>
        <translation>テキストの 1 行に入れるバイト数</translation>
    </message>
    <message>
        <source>Hex prefix</source>
        <translation>Hex 記号</translation>
    </message>
    <message>
        <source>Written before every byte, such as 0x</source>
        <translation>各バイトの前に書く記号 (0x など)</translation>
    </message>
    <message>
        <source>Writes the glyph as bytes into the hex text</source>
        <translation>文字をバイトとして Hex テキストに書きます</translation>
    </message>
    <message>
        <source>Reads the hex text into the glyph</source>
        <translation>Hex テキストを文字に読み込みます</translation>
    </message>
    <message>
        <source>Copies the hex text to the clipboard</source>
        <translation>Hex テキストをクリップボードにコピーします</translation>
    </message>
    <message>
        <source>Puts the clipboard's text into the hex text</source>
        <translation>クリップボードのテキストを Hex テキストに入れます</translation>
    </message>
    <message>
        <source>Writes the picture's pixels as bytes into the hex text</source>
        <translation>画像の画素をバイトとして Hex テキストに書きます</translation>
    </message>
    <message>
        <source>Hex text</source>
        <translation>Hex テキスト</translation>
    </message>
    <message>
        <source>Bytes as text: the glyph written, or bytes to read</source>
        <translation>テキストのバイト: 書き出した文字、または読み込むバイト</translation>
    </message>
    <message>
        <source>Glyphs</source>
        <translation>文字</translation>
    </message>
    <message>
        <source>Every glyph of the table open: the one chosen is edited</source>
        <translation>開いているテーブルのすべての文字: 選んだ文字を編集します</translation>
    </message>
    <message>
        <source>Current glyph</source>
        <translation>現在の文字</translation>
    </message>
    <message>
        <source>The code, cell, advance and baseline of the glyph edited</source>
        <translation>編集中の文字のコード、セル、送り幅、ベースライン</translation>
    </message>
    <message>
        <source>A text to set in the font under the glyphs</source>
        <translation>文字の下にこのフォントで組む文字列</translation>
    </message>
    <message>
        <source>Sample at full size</source>
        <translation>等倍の見本</translation>
    </message>
    <message>
        <source>The sample text set in the font</source>
        <translation>このフォントで組んだ見本の文字列</translation>
    </message>
    <message>
        <source>Sample zoomed</source>
        <translation>拡大した見本</translation>
    </message>
    <message>
        <source>The sample text set in the font, twice the size</source>
        <translation>このフォントで組んだ見本の文字列 (2 倍)</translation>
    </message>
    <message>
        <source>Close the table</source>
        <translation>テーブルを閉じる</translation>
    </message>
    <message>
        <source>The table does not allow this</source>
        <translation>このテーブルではできません</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a value this takes</source>
        <translation>&quot;%1&quot; はここで使える値ではありません</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Table</source>
        <translation>テーブル(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>About Dotforge</source>
        <translation>Dotforge について</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>B/W Image -&gt; Hex</source>
        <translation>B/W画像-&gt; Hex</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>消去</translation>
    </message>
    <message>
        <source>Copy the hex text</source>
        <translation>Hex テキストを複写</translation>
    </message>
    <message>
        <source>Export the table as C</source>
        <translation>テーブルを C として書き出す</translation>
    </message>
    <message>
        <source>Export the table as C…</source>
        <translation>テーブルを C として書き出す…</translation>
    </message>
    <message>
        <source>Exported %1 as C: %2 glyphs</source>
        <translation>%1 に C として書き出しました: %2 グリフ</translation>
    </message>
    <message>
        <source>Glyph -&gt; Hex</source>
        <translation>絵-&gt; Hex</translation>
    </message>
    <message>
        <source>Hex -&gt; Glyph</source>
        <translation>Hex-&gt; 絵</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>キー</translation>
    </message>
    <message>
        <source>Keys…</source>
        <translation>キー一覧…</translation>
    </message>
    <message>
        <source>New table…</source>
        <translation>新しいテーブル…</translation>
    </message>
    <message>
        <source>Open Image…</source>
        <translation>画像選択…</translation>
    </message>
    <message>
        <source>Open a font or table…</source>
        <translation>フォントまたはテーブルを開く…</translation>
    </message>
    <message>
        <source>Paste Image</source>
        <translation>画像貼付</translation>
    </message>
    <message>
        <source>Paste into the hex text</source>
        <translation>Hex テキストに貼付</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>やり直し</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>反転</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save as…</source>
        <translation>名前を付けて保存…</translation>
    </message>
    <message>
        <source>Table panel</source>
        <translation>テーブルパネル</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Zoom the thumbnail in</source>
        <translation>サムネイルを拡大</translation>
    </message>
    <message>
        <source>Zoom the thumbnail out</source>
        <translation>サムネイルを縮小</translation>
    </message>
    <message>
        <source>Dotforge %1: glyphs, bitmaps and bitmap fonts for dot-matrix displays, drawn and turned into bytes for firmware.</source>
        <translation>Dotforge %1: ドットマトリクス表示器のためのグリフ、ビットマップ、ビットマップフォントを描き、ファームウェア用のバイト列にします。</translation>
    </message>
</context>
</TS>
