// Pictures of every format the readers take, and files dropped anywhere on the window: a picture
// opens as Open Image opens it, a text or C file comes into the hex text area, and every message
// about a file names it.

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QImageWriter>
#include <QMimeData>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "support/window_driver.h"
#include "ui/controllers/error_boundary.h"
#include "ui/document/glyph_document.h"
#include "ui/widgets/hex_text_area.h"
#include "ui/window/main_window.h"

using dotforge::RasterImage;
using dotforge::Rgb;
using dotforge::testing::Child;
using dotforge::ui::ErrorBoundary;
using dotforge::ui::HexTextArea;
using dotforge::ui::MainWindow;

namespace {

// A 4 x 2 picture: black on the left, white on the right.
QImage Halves() {
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) image.setPixelColor(x, y, Qt::black);
    return image;
}

// A GIF of the same picture, which Qt reads but does not write: two colours, LZW codes by hand.
QByteArray HalvesGif() {
    const unsigned char bytes[] = {
        'G', 'I', 'F',  '8',  '9',  'a',  4, 0,  2, 0, 0x80, 0, 0,  // screen 4 x 2, 2-colour table
        0,   0,   0,    255,  255,  255,                            // black, white
        ',', 0,   0,    0,    0,    4,    0, 2,  0, 0,              // image 4 x 2
        2,   4,   0x04, 0x12, 0x86, 0x05, 0, ';'};                  // LZW: 0 0 1 1 0 0 1 1
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

void Drop(QWidget& target, const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = target.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
}

}  // namespace

class FilesTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QStringList errors_;

    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

  private Q_SLOTS:
    void init() {
        errors_.clear();
        ErrorBoundary::setPresenter(
            [this](const QString&, const QString& text) { errors_ << text; });
    }
    void cleanup() { ErrorBoundary::setPresenter({}); }

    void open_image_reads_every_picture_format_data() {
        QTest::addColumn<QString>("format");
        for (const char* format : {"jpg", "bmp", "webp", "pbm", "pgm", "ppm", "xbm", "tif", "gif"})
            QTest::newRow(format) << QString::fromLatin1(format);
    }
    void open_image_reads_every_picture_format() {
        QFETCH(QString, format);
        QString path;
        if (format == u"gif") {
            path = write(QStringLiteral("halves.gif"), HalvesGif());
        } else {
            path = dir_.filePath(QStringLiteral("halves.") + format);
            QImageWriter writer(path);
            writer.setQuality(100);
            QVERIFY2(writer.write(Halves()), qPrintable(writer.errorString()));
        }
        MainWindow window({QStringLiteral("en_US")});
        dotforge::testing::ScriptedPrompts prompts;
        window.setPrompts(prompts);
        prompts.onImageFile = ([&]() { return path; });
        QTest::mouseClick(&Child(window, "openImageButton"), Qt::LeftButton);
        QCOMPARE(errors_, QStringList());
        const RasterImage& image = window.session().pictures().sourceImage();
        QCOMPARE(image.width(), 4);
        QCOMPARE(image.height(), 2);
        // Lossy JPEG comes near the colours, the others keep them.
        const int tolerance = format == u"jpg" ? 40 : 0;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) {
                const Rgb pixel = image.pixel(x, y);
                const int want = x < 2 ? 0 : 255;
                QVERIFY2(std::abs(pixel.red - want) <= tolerance &&
                             std::abs(pixel.green - want) <= tolerance &&
                             std::abs(pixel.blue - want) <= tolerance,
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
    }

    void a_file_that_no_reader_takes_is_named() {
        const QString path = write(QStringLiteral("noise.jpg"), QByteArray(64, '\x17'));
        MainWindow window({QStringLiteral("en_US")});
        dotforge::testing::ScriptedPrompts prompts;
        window.setPrompts(prompts);
        prompts.onImageFile = ([&]() { return path; });
        QTest::mouseClick(&Child(window, "openImageButton"), Qt::LeftButton);
        QCOMPARE(errors_, QStringList{path + " is no picture that this program reads."});
        QVERIFY(window.session().pictures().sourceImage().empty());
    }

    void files_dropped_on_the_hex_text_open() {
        MainWindow window({QStringLiteral("en_US")});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto& hex = Child<HexTextArea>(window, "hexText");
        hex.setText(QStringLiteral("0x3C"));

        // A PNG and a JPEG open as the file image; the text stays as it was.
        const QString png = dir_.filePath(QStringLiteral("halves.png"));
        const QString jpeg = dir_.filePath(QStringLiteral("wide.jpg"));
        QVERIFY(Halves().save(png));
        QVERIFY(Halves().scaled(8, 2).save(jpeg));
        Drop(hex, png);
        QVERIFY(window.session().pictures().sourceIsFile());
        QCOMPARE(window.session().pictures().sourceImage().width(), 4);
        Drop(hex, jpeg);
        QCOMPARE(window.session().pictures().sourceImage().width(), 8);
        QCOMPARE(hex.text(), QStringLiteral("0x3C"));

        // A C file comes into the text area whole, as Paste brings the clipboard's text.
        const QByteArray source = "const uint8_t glyph[] = {\n    0x00, 0x3C\n};\n";
        Drop(hex, write(QStringLiteral("glyph.c"), source));
        QCOMPARE(hex.text(), QString::fromUtf8(source));
        // Dropped on the window elsewhere, the same.
        Drop(window, write(QStringLiteral("list.txt"), "0x42"));
        QCOMPARE(hex.text(), QStringLiteral("0x42"));
        QCOMPARE(errors_, QStringList());

        // A file that is neither says so, by name, and changes nothing.
        const QString binary = write(QStringLiteral("blob.bin"), QByteArray("\x00\x01\x02", 3));
        Drop(hex, binary);
        QCOMPARE(errors_, QStringList{binary + " is neither a picture nor a text."});
        QCOMPARE(hex.text(), QStringLiteral("0x42"));
    }

    void paste_image_with_no_picture_says_so() {
        MainWindow window({QStringLiteral("en_US")});
        QGuiApplication::clipboard()->setText(QStringLiteral("0x3C"));
        QTest::mouseClick(&Child(window, "pasteImageButton"), Qt::LeftButton);
        QCOMPARE(window.statusBar()->currentMessage(),
                 QStringLiteral("Paste Image: the clipboard holds no picture"));
        QCOMPARE(errors_, QStringList());
    }
};

QTEST_MAIN(FilesTest)
#include "files_test.moc"
