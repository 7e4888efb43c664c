/*
 * Drives a whole main window through its fields, buttons, clipboard and drag events, then checks
 * what the preview paints and what the session holds as its source picture. Painting is judged
 * pixel by pixel: a grab of the widget is compared with a raster computed separately from the same
 * source image. Errors go to a presenter installed before each test, so a test can check how many
 * were reported and with which text. A window's first paint differs from its later ones, so the
 * number of grabs before a comparison matters.
 */
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "core/image/draw_image.h"
#include "core/image/rgb_raster.h"
#include "core/png/png_reader.h"
#include "support/window_driver.h"
#include "ui/controllers/error_boundary.h"
#include "ui/document/glyph_document.h"
#include "ui/views/grid_view.h"
#include "ui/views/preview_surface.h"
#include "ui/widgets/dimension_field.h"
#include "ui/window/main_window.h"

using dotforge::DrawImage;
using dotforge::RasterImage;
using dotforge::Rgb;
using dotforge::RgbRaster;
using dotforge::testing::Child;
using dotforge::ui::ErrorBoundary;
using dotforge::ui::MainWindow;
using dotforge::ui::PreviewSurface;

namespace {

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlack{0, 0, 0};
// Ends in a slash, so that file names can be appended directly.
const QString kSuite = QStringLiteral(DOTFORGE_TEST_DATA "/pngsuite/");

// What the preview must show, built apart from the widget: a white raster with a one-pixel
// outline, the picture drawn over it by the core's drawing rule, and red lines at every multiple
// of the cell pitch (height div rows, width div columns), each across the whole surface.
RgbRaster Expected(const RasterImage& image, int width, int height, int columns, int rows,
                   Rgb outline) {
    RgbRaster raster(width, height, Rgb{255, 255, 255});
    auto set = [&](int x, int y, Rgb c) {
        // Three bytes per pixel: x = 5 starts at byte 15 of the row. row() hands out a const
        // pointer, but the raster is a local, non-const object, so writing through the cast is
        // allowed.
        auto* p = const_cast<std::uint8_t*>(raster.row(y)) + 3 * x;
        p[0] = c.red, p[1] = c.green, p[2] = c.blue;
    };
    // The order is the rule: outline first, then the picture, then the red lines. Drawn later, the
    // outline would cover the picture's edge pixels.
    for (int x = 0; x < width; ++x) set(x, 0, outline), set(x, height - 1, outline);
    for (int y = 0; y < height; ++y) set(0, y, outline), set(width - 1, y, outline);
    DrawImage(image, raster.surface(), {0, 0, width, height});
    // The pitch is an integer quotient. With height 272 and 16 rows it is 17, so the lines fall at
    // 0, 17, ... 255; a = 16 gives 272, which is outside, and the bottom row 271 keeps the outline
    // or the picture. Rows and columns must not be zero.
    for (int a = 0; a <= rows && a * (height / rows) < height; ++a)
        for (int x = 0; x < width; ++x) set(x, a * (height / rows), kRed);
    for (int a = 0; a <= columns && a * (width / columns) < width; ++a)
        for (int y = 0; y < height; ++y) set(a * (width / columns), y, kRed);
    return raster;
}

// The first pixel where the widget's picture differs from the expected one, if any.
QString Differs(PreviewSurface& surface, const RgbRaster& expected) {
    // grab() makes the widget paint, so each call to this function uses up one paint. That counts
    // for the black outline of the first one.
    const QImage shot = surface.grab().toImage();
    // Sizes are compared first, because the loops read both pictures by the expected raster's
    // coordinates.
    if (shot.size() != QSize(expected.width(), expected.height()))
        return QStringLiteral("size %1x%2").arg(shot.width()).arg(shot.height());
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const Rgb want = expected.pixel(x, y);
            const QColor got = shot.pixelColor(x, y);
            if (got != QColor(want.red, want.green, want.blue))
                return QStringLiteral("pixel %1,%2 is %3").arg(x).arg(y).arg(got.name());
        }
    // A null string means no difference. Callers compare with QString(), so that a failure prints
    // the differing pixel.
    return {};
}

// Writes the picture as PNG, which is lossless, so the pixels that are read back can be checked
// exactly. A failed write aborts the whole test program, since nothing after it would mean
// anything.
QString SavePng(const QTemporaryDir& dir, const QString& name, const QImage& image) {
    const QString path = dir.filePath(name);
    if (!image.save(path, "PNG")) qFatal("cannot write %s", qPrintable(path));
    return path;
}

// What the presenter was told: the number of reports and the text of the latest one. Earlier texts
// are overwritten, so tests check the count along with the text.
struct Recorded {
    int count = 0;
    QString text;
};

}  // namespace

// Qt Test calls init() and cleanup() around every test function and every data row, so each starts
// with no recorded errors. The temporary directory is shared by all of them, and a picture saved
// under the same name replaces the one before.
class PreviewTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    Recorded errors_;

  private Q_SLOTS:
    void init() {
        errors_ = {};
        // The presenter is set by a static call and captures this object, so cleanup() has to take
        // it away again.
        ErrorBoundary::setPresenter([this](const QString&, const QString& text) {
            ++errors_.count;
            errors_.text = text;
        });
    }
    void cleanup() { ErrorBoundary::setPresenter({}); }

    void starts_white_under_the_grid_with_a_black_outline_once() {
        MainWindow window({QStringLiteral("en_US")});
        auto& surface = Child<PreviewSurface>(window, "previewSurface");
        // 16 cells of 16 pixels, each with a one-pixel line: 16 * 17 = 272.
        QCOMPARE(surface.size(), QSize(272, 272));
        // The first paint draws the outline black, every later one red.
        QCOMPARE(Differs(surface, Expected({}, 272, 272, 16, 16, kBlack)), QString());
        QCOMPARE(Differs(surface, Expected({}, 272, 272, 16, 16, kRed)), QString());
        const QImage shot = surface.grab().toImage();
        // Row 5 lies between the horizontal lines at 0 and 17, so red there comes from the
        // vertical lines at 0, 17, ... 255 alone.
        for (int i = 0; i <= 15; ++i) QCOMPARE(shot.pixelColor(17 * i, 5), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(5, 5), QColor(Qt::white));
    }

    void pictures_are_stretched_under_the_grid_data() {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("rows");
        QImage one(1, 1, QImage::Format_RGB32);
        one.fill(QColor(30, 140, 60));
        QImage halfClear(40, 20, QImage::Format_ARGB32);
        halfClear.fill(QColor(200, 20, 20));
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) halfClear.setPixelColor(x, y, QColor(0, 0, 0, 0));
        // The colour depends on both coordinates and stays within a byte (at most 198 and 245), so
        // no two pixels are alike and a shifted or wrongly scaled picture shows up.
        QImage wide(100, 50, QImage::Format_RGB32);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 100; ++x) wide.setPixelColor(x, y, QColor(x * 2, y * 5, 99));
        QTest::newRow("1 x 1") << one << "16"
                               << "16";
        QTest::newRow("transparent left half") << halfClear << "16"
                                               << "16";
        QTest::newRow("100 x 50 on 16 x 16") << wide << "16"
                                             << "16";
        QTest::newRow("24 x 16") << wide << "24"
                                 << "16";
        QTest::newRow("128 x 128") << wide << "128"
                                   << "128";
        QTest::newRow("cell size 0") << wide << "300"
                                     << "16";
    }
    void pictures_are_stretched_under_the_grid() {
        QFETCH(QImage, picture);
        QFETCH(QString, columns);
        QFETCH(QString, rows);
        MainWindow window({QStringLiteral("en_US")});
        dotforge::testing::ScriptedPrompts prompts;
        window.setPrompts(prompts);
        Child(window, "previewSurface").grab();  // the first paint, with its black outline
        Child<dotforge::ui::DimensionField>(window, "columnsField").setText(columns);
        Child<dotforge::ui::DimensionField>(window, "rowsField").setText(rows);
        // The window is not shown in this test, so the layout is asked for directly. It comes
        // after both fields are set and before the cell size is read.
        window.layoutGrids();
        const QString path = SavePng(dir_, QStringLiteral("picture.png"), picture);
        // Answers the file dialog that the click below would open. The lambda refers to the local
        // path, which outlives the click.
        prompts.onImageFile = ([&]() { return path; });
        QTest::mouseClick(&Child(window, "openImageButton"), Qt::LeftButton);
        QCOMPARE(errors_.count, 0);
        QVERIFY(window.session().pictures().sourceIsFile());
        QCOMPARE(window.session().pictures().sourceImage().width(), picture.width());

        auto& surface = Child<PreviewSurface>(window, "previewSurface");
        const int cell = Child<dotforge::ui::GridView>(window, "editorGrid").cellSize();
        // Columns and rows come from the session and not from the field text, because the number
        // in force may differ from the one typed, such as 300.
        const int c = window.session().columns();
        const int r = window.session().rows();
        // Every cell takes its own size plus one pixel of line, so a cell size of 0 still gives a
        // pitch of 1.
        QCOMPARE(surface.size(), QSize(c * (cell + 1), r * (cell + 1)));
        // The outline is red here, because the grab before the fields were set has used up the
        // black one.
        QCOMPARE(Differs(surface, Expected(window.session().pictures().sourceImage(),
                                           surface.width(), surface.height(), c, r, kRed)),
                 QString());
        // At pitch 1 a line falls on each pixel, so nothing of the picture remains visible.
        if (cell == 0) {
            const QImage shot = surface.grab().toImage();
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    QCOMPARE(shot.pixelColor(x, y), QColor(Qt::red));
        }
    }

    void open_image_reports_what_went_wrong_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        // Every message names the file.
        QTest::newRow("damaged PNG") << kSuite + "xs1n0g01.png"
                                     << kSuite +
                                            "xs1n0g01.png: Not a PNG file: the first eight "
                                            "bytes are not the PNG signature.";
        QTest::newRow("text file")
            << QStringLiteral(DOTFORGE_TEST_DATA "/cli/letter-a.txt")
            << QFileInfo(QStringLiteral(DOTFORGE_TEST_DATA "/cli/letter-a.txt"))
                       .absoluteFilePath() +
                   " is no picture that this program reads.";
        QTest::newRow("palette entry missing")
            << QStringLiteral(DOTFORGE_TEST_DATA "/png/index-beyond-palette.png")
            << QStringLiteral("対応するパレット エントリがありません。.");
        // The whole text is compared, so the blank at its end counts too.
        QTest::newRow("missing file")
            << QStringLiteral("/nonexistent/missing.png")
            << QStringLiteral(
                   "ファイル /nonexistent/missing.png は開けません。 No such file or "
                   "directory ");
    }
    void open_image_reports_what_went_wrong() {
        QFETCH(QString, path);
        QFETCH(QString, message);
        MainWindow window({QStringLiteral("en_US")});
        dotforge::testing::ScriptedPrompts prompts;
        window.setPrompts(prompts);
        // A good picture first, so that the failure visibly empties the file image.
        const QString good = kSuite + "basn2c08.png";
        // Captured by reference: assigning to it changes what the next click on the button opens.
        QString chosen = good;
        prompts.onImageFile = ([&]() { return chosen; });
        QTest::mouseClick(&Child(window, "openImageButton"), Qt::LeftButton);
        QVERIFY(!window.session().pictures().sourceImage().empty());

        chosen = path;
        QTest::mouseClick(&Child(window, "openImageButton"), Qt::LeftButton);
        QCOMPARE(errors_.count, 1);
        QCOMPARE(errors_.text, message);
        // A failed load still makes the file the source, but leaves it without a picture.
        QVERIFY(window.session().pictures().sourceIsFile());
        QVERIFY(window.session().pictures().sourceImage().empty());

        // The window goes on: the next load works.
        chosen = good;
        QTest::mouseClick(&Child(window, "openImageButton"), Qt::LeftButton);
        // Still 1: the successful load has added no report.
        QCOMPARE(errors_.count, 1);
        QCOMPARE(window.session().pictures().sourceImage().width(), 32);
    }

    void cancelling_still_selects_the_file_image() {
        MainWindow window({QStringLiteral("en_US")});
        dotforge::testing::ScriptedPrompts prompts;
        window.setPrompts(prompts);
        // Only the size matters here; the pixels are left unset.
        QGuiApplication::clipboard()->setImage(QImage(3, 3, QImage::Format_RGB32));
        // Pasting first makes the clipboard picture the source, so that the switch to the file
        // image can be seen below.
        QTest::mouseClick(&Child(window, "pasteImageButton"), Qt::LeftButton);
        QVERIFY(!window.session().pictures().sourceImage().empty());
        // An empty path stands for a cancelled dialog.
        prompts.onImageFile = ([]() { return QString(); });
        QTest::mouseClick(&Child(window, "openImageButton"), Qt::LeftButton);
        QVERIFY(window.session().pictures().sourceIsFile());
        // No file was loaded in this window, so the file image that is now selected is empty.
        QVERIFY(window.session().pictures().sourceImage().empty());
        QCOMPARE(errors_.count, 0);
    }

    void paste_image_copies_the_clipboard_picture_opaque() {
        MainWindow window({QStringLiteral("en_US")});
        QImage picture(5, 3, QImage::Format_ARGB32);
        picture.fill(QColor(10, 20, 30, 255));
        picture.setPixelColor(4, 2, QColor(200, 100, 50, 0));  // transparent: colour kept
        QGuiApplication::clipboard()->setImage(picture);
        QTest::mouseClick(&Child(window, "pasteImageButton"), Qt::LeftButton);
        QVERIFY(!window.session().pictures().sourceIsFile());
        const RasterImage& pasted = window.session().pictures().sourceImage();
        QCOMPARE(pasted.width(), 5);
        QCOMPARE(pasted.height(), 3);
        QCOMPARE(pasted.transparency(), dotforge::Transparency::Opaque);
        QVERIFY(pasted.pixel(0, 0) == (Rgb{10, 20, 30}));
        // This pixel went to the clipboard with alpha 0 and must come back fully opaque.
        QCOMPARE(pasted.opacity(4, 2), 255);

        // A clipboard without a picture changes nothing of the pasted image.
        QGuiApplication::clipboard()->setText(QStringLiteral("0x3C"));
        QTest::mouseClick(&Child(window, "pasteImageButton"), Qt::LeftButton);
        QCOMPARE(window.session().pictures().sourceImage().width(), 5);
        QCOMPARE(errors_.count, 0);
    }

    void a_dropped_png_file_opens_like_open_image() {
        MainWindow window({QStringLiteral("en_US")});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(kSuite + "basn0g08.png")});
        const QPoint at = window.rect().center();
        // The events are built by hand and sent straight to the window, so no real drag is needed.
        // The enter event goes first and must be accepted, as Qt delivers a drop only after that.
        // Both point to the mime data, which has to outlive them.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &drop);
        QVERIFY(window.session().pictures().sourceIsFile());
        QCOMPARE(window.session().pictures().sourceImage().width(), 32);
        QCOMPARE(errors_.count, 0);
    }
};

// Supplies main() with a QApplication. The generated moc source is included below because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(PreviewTest)
#include "preview_test.moc"
