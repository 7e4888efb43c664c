// How the window makes a picture into pixels: the settings in the right strip reach B/W Image ->
// Hex (the core's result, and today's at the start values), Image -> Glyph puts the pixels into
// the glyph as one undo step, and the preview can show the pixels instead of the picture.

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QUndoStack>

#include "core/hex/glyph_to_hex.h"
#include "core/hex/image_to_hex.h"
#include "core/picture/picture_to_glyph.h"
#include "support/glyph_art.h"
#include "support/window_support.h"
#include "ui/document/glyph_document.h"
#include "ui/views/preview_surface.h"
#include "ui/widgets/hex_text_area.h"
#include "ui/widgets/picture_settings_panel.h"
#include "ui/window/main_window.h"

using dotforge::GlyphPlane;
using dotforge::OneBitSettings;
using dotforge::RasterImage;
using dotforge::Rgb;
using dotforge::ToneMethod;
using dotforge::testing::Child;
using dotforge::ui::GlyphDocument;
using dotforge::ui::MainWindow;

namespace {

// A grey ramp from black at the left to white at the right, 64 x 16.
RasterImage Ramp() {
    // The picture has four times the width of the 16 x 16 glyph and the same height, so the fit
    // setting makes a difference to the result.
    RasterImage picture(64, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x) {
            // Dividing by 63, the last column, makes the ramp reach both ends: x = 0 gives 0, x =
            // 21 gives 85 and x = 63 gives 255. The product is formed first, as x / 63 in integers
            // would be 0 up to the last column.
            const auto v = static_cast<std::uint8_t>(x * 255 / 63);
            picture.setPixel(x, y, Rgb{v, v, v});
        }
    return picture;
}

// Goes through the button as a user would, so the result depends on the window's current settings
// and replaces its hex text.
QString HexOf(MainWindow& window) {
    QTest::mouseClick(&Child(window, "imageToHexButton"), Qt::LeftButton);
    return Child<dotforge::ui::HexTextArea>(window, "hexText").text();
}

// The expected text, computed without the window. The size of 16 x 16 and the prefix "0x" repeat
// the window's start values, so a test that changes either cannot compare with this.
QString CoreHex(const RasterImage& picture, const OneBitSettings& settings) {
    return QString::fromStdString(
        dotforge::GlyphToHex(dotforge::PictureToOneBit(picture, 16, 16, settings)->glyph, "0x"));
}

void Choose(QComboBox& choice, const QString& caption) {
    // findText returns -1 for an unknown caption. The check then leaves only this helper, with the
    // test marked as failed and the old choice still in place.
    const int index = choice.findText(caption);
    QVERIFY2(index >= 0, qPrintable(caption));
    choice.setCurrentIndex(index);
}

}  // namespace

class PicturePixelsTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void the_start_values_convert_as_before() {
        MainWindow window;
        window.session().pictures().setPastedImage(Ramp());
        QCOMPARE(window.session().pictures().pictureSettings(), OneBitSettings());
        // The reference is ImageToHex, which takes no settings, so the default settings have to
        // give the same text as the plain conversion.
        QCOMPARE(HexOf(window), QString::fromStdString(dotforge::ImageToHex(Ramp(), 16, 16)));
    }

    void the_controls_reach_the_conversion() {
        MainWindow window;
        window.session().pictures().setPastedImage(Ramp());
        auto& method = Child<QComboBox>(window, "methodChoice");
        auto& slider = Child<QSlider>(window, "levelSlider");
        auto& automatic = Child<QCheckBox>(window, "autoLevelBox");
        // The level has no use for the method chosen at the start, so its slider is disabled until
        // Threshold is picked.
        QVERIFY(!slider.isEnabled());

        Choose(method, QStringLiteral("Threshold"));
        QVERIFY(slider.isEnabled());
        slider.setValue(30);
        OneBitSettings expected;
        expected.method = ToneMethod::Threshold;
        // The slider counts in hundredths: 30 stands for a level of 0.3.
        expected.level = 0.3;
        QCOMPARE(window.session().pictures().pictureSettings(), expected);
        QCOMPARE(HexOf(window), CoreHex(Ramp(), expected));

        automatic.setChecked(true);
        QVERIFY(!slider.isEnabled());
        // No value means that the level is found automatically, which is why the slider is
        // disabled again.
        expected.level = std::nullopt;
        QCOMPARE(window.session().pictures().pictureSettings(), expected);

        Choose(method, QStringLiteral("Floyd–Steinberg"));
        Choose(Child<QComboBox>(window, "fitChoice"), QStringLiteral("Contain"));
        Child<QCheckBox>(window, "invertBox").setChecked(true);
        // expected is carried on from step to step, so this comparison also shows that the
        // automatic level survives the change of method.
        expected.method = ToneMethod::FloydSteinberg;
        expected.fit = dotforge::Fit::Contain;
        expected.invert = true;
        QCOMPARE(window.session().pictures().pictureSettings(), expected);
        QCOMPARE(HexOf(window), CoreHex(Ramp(), expected));

        // The document's settings show in the controls.
        window.session().pictures().setPictureSettings({});
        // The empty braces above build default settings, so the controls have to go back to their
        // start values.
        QCOMPARE(method.currentText(), QStringLiteral("Black only"));
        QVERIFY(!Child<QCheckBox>(window, "invertBox").isChecked());
    }

    void image_to_glyph_is_one_step_to_undo() {
        MainWindow window;
        window.session().pictures().setPastedImage(Ramp());
        Choose(Child<QComboBox>(window, "methodChoice"), QStringLiteral("Bayer 4×4"));
        // A copy, since the session's plane is about to change and the undone state is compared
        // with this one.
        const GlyphPlane before = window.session().plane();
        QTest::mouseClick(&Child(window, "imageToGlyphButton"), Qt::LeftButton);
        OneBitSettings settings;
        settings.method = ToneMethod::Bayer4;
        const GlyphPlane pixels = dotforge::PictureToOneBit(Ramp(), 16, 16, settings)->glyph;
        QCOMPARE(dotforge::testing::ArtOf(window.session().plane()),
                 dotforge::testing::ArtOf(pixels));
        // The whole glyph goes in as one command, not one per changed cell, so a single undo
        // brings back the plane as it was.
        QCOMPARE(window.session().undoStack().count(), 1);
        window.session().undoStack().undo();
        QCOMPARE(dotforge::testing::ArtOf(window.session().plane()),
                 dotforge::testing::ArtOf(before));
    }

    void the_preview_shows_the_pixels_when_asked() {
        MainWindow window;
        window.session().pictures().setPastedImage(Ramp());
        auto& preview = Child<dotforge::ui::PreviewSurface>(window, "previewSurface");
        // Kept as the reference for the picture view, both before the pixels are switched on and
        // after they are switched off.
        const QImage picture = preview.render();
        Choose(Child<QComboBox>(window, "methodChoice"), QStringLiteral("Threshold"));
        QCOMPARE(preview.render(), picture);  // the picture until the pixels are asked for

        Child<QCheckBox>(window, "showPixelsBox").setChecked(true);
        const QImage pixels = preview.render();
        // Inside each cell, away from the red lines: black where the glyph is lit.
        OneBitSettings settings;
        // The level keeps its default here, which matches the window because its slider has not
        // been moved yet.
        settings.method = ToneMethod::Threshold;
        const GlyphPlane glyph = dotforge::PictureToOneBit(Ramp(), 16, 16, settings)->glyph;
        // The distance between cells, line included, comes from the rendered size. For an image
        // 272 pixels wide it is 17, so column 1 is sampled at 17 + 8 = 25, the middle of its cell.
        const int pitchX = pixels.width() / 16, pitchY = pixels.height() / 16;
        for (int row = 0; row < 16; ++row)
            for (int column = 0; column < 16; ++column) {
                const QColor seen =
                    pixels.pixelColor(column * pitchX + pitchX / 2, row * pitchY + pitchY / 2);
                QCOMPARE(seen, glyph.isLit(column, row) ? QColor(Qt::black) : QColor(Qt::white));
            }
        // Moving the level shows at once.
        Child<QSlider>(window, "levelSlider").setValue(90);
        // The level goes to 0.9, which turns more of the ramp's grey to one side, so the image
        // must differ without the box being clicked again.
        QVERIFY(preview.render() != pixels);
        Child<QCheckBox>(window, "showPixelsBox").setChecked(false);
        // The method is still Threshold and the level still 90; only the box decides which of the
        // two views is drawn.
        QCOMPARE(preview.render(), picture);
    }
};

QTEST_MAIN(PicturePixelsTest)
#include "picture_pixels_test.moc"
