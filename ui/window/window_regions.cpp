/*
 * Builds the widget tree of the main window and places it with nested PanelLayouts. The
 * constructor first makes the panels, from the outside in, and then fills each one with a build
 * method, which needs its panel to exist. The widgets are kept in members, so that setCaptions can
 * give them their texts and setTabOrders can chain them for the keyboard; both need everything
 * built. No behaviour is connected here.
 */
#include "ui/window/window_regions.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStatusBar>
#include <QVBoxLayout>
#include <limits>

#include "ui/text/captions.h"
#include "ui/views/grid_view.h"
#include "ui/views/preview_surface.h"
#include "ui/widgets/dimension_field.h"
#include "ui/widgets/hex_text_area.h"
#include "ui/widgets/named.h"
#include "ui/widgets/picture_settings_panel.h"
#include "ui/widgets/target_panel.h"
#include "ui/window/panel_layout.h"

namespace dotforge::ui {
namespace {

// Design sizes of the regions, from which their children are placed.
constexpr QSize kClientDesign{824, 448};  // the regions less the status bar
// The sizes follow from each other: the strip leaves 448 - 80 = 368 rows, and the right strip
// leaves 824 - 160 = 664 columns for the grid panel. Its border of 1 on each side leaves 662 x
// 366, so each half is 331 wide. Changing one size means changing those derived from it, or
// stretched children get wrong distances.
constexpr QSize kStripDesign{824, 80};
constexpr QSize kRightStripDesign{160, 368};
constexpr QSize kGridPanelDesign{664, 368};
constexpr QSize kHalfDesign{331, 366};
constexpr int kStatusBarHeight = 19;

QFrame* Panel(QWidget* parent, const char* name) {
    auto* panel = Named(new QFrame(parent), name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setAutoFillBackground(true);
    return panel;
}

// Buttons are made without text, which setCaptions supplies; the icon is optional.
QPushButton* Button(QWidget* parent, const char* name, const char* icon = nullptr) {
    auto* button = Named(new QPushButton(parent), name);
    if (icon) {
        button->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon))));
        button->setIconSize(QSize(16, 16));
    }
    return button;
}

}  // namespace

WindowRegions::WindowRegions(QMainWindow& window, const EditSession& session) {
    client = Named(new QWidget(&window), "clientArea");
    auto* clientLayout = new PanelLayout(client, kClientDesign);
    bottomStrip = Panel(client, "bottomStrip");
    rightStrip = Panel(client, "rightStrip");
    gridPanel = Panel(client, "gridPanel");
    // The bottom strip is docked first and so runs the full width, under the right strip as well.
    // Docked the other way round, the right strip would reach down to the status bar.
    clientLayout->addDockedBottom(bottomStrip, kStripDesign.height());
    clientLayout->addDockedRight(rightStrip, kRightStripDesign.width());
    clientLayout->addFill(gridPanel);

    auto* gridPanelLayout = new PanelLayout(gridPanel, kGridPanelDesign);
    // Keeps the halves off the panel's frame, which Panel draws 1 pixel wide.
    gridPanelLayout->setContentsMargins(1, 1, 1, 1);
    leftHalf = Panel(gridPanel, "leftHalf");
    rightHalf = Panel(gridPanel, "rightHalf");
    gridPanelLayout->addHalves(leftHalf, rightHalf);

    // The Reverse button belongs to the window itself, over the left half beside Clear; it keeps
    // its place whatever the window's size.
    reverseButton = Button(client, "reverseButton");
    // In client coordinates the left half starts at 1, so the Rows field ends at 124 and Clear
    // starts at 185; this button fills 130 to 179 between them.
    clientLayout->addPinned(reverseButton, {130, 20, 49, 25});
    // The button and the grid panel are siblings that overlap, so the button must be above the
    // panel to be seen and clicked.
    reverseButton->raise();
    buildLeftHalf(session);
    buildRightHalf();
    buildRightStrip(session);
    buildBottomStrip();
    buildStatusBar(window);
}

void WindowRegions::buildLeftHalf(const EditSession& session) {
    QFrame* half = leftHalf;
    auto* layout = new PanelLayout(half, kHalfDesign);
    columnsLabel = Named(new QLabel(half), "columnsLabel");
    rowsLabel = Named(new QLabel(half), "rowsLabel");
    columnsField = Named(new DimensionField(half), "columnsField");
    rowsField = Named(new DimensionField(half), "rowsField");
    clearButton = Button(half, "clearButton");
    editorGrid = Named(new GridView(session, GridView::Kind::Editor, half), "editorGrid");
    layout->addPinned(columnsLabel, {15, 3, 0, 0});
    layout->addPinned(columnsField, {15, 22, 45, 22});
    layout->addPinned(rowsLabel, {78, 3, 0, 0});
    layout->addPinned(rowsField, {78, 22, 45, 22});
    layout->addPinned(clearButton, {184, 19, 49, 25});
    // Keeps 20 pixels to the right and 16 below, from 331 - 311 and 366 - 350, so the editor takes
    // all the room that the half gains.
    layout->addStretched(editorGrid, {10, 50, 301, 300});
}

void WindowRegions::buildRightHalf() {
    QFrame* half = rightHalf;
    auto* layout = new PanelLayout(half, kHalfDesign);
    openImageButton = Button(half, "openImageButton", "open-image");
    pasteImageButton = Button(half, "pasteImageButton", "paste");
    previewSurface = Named(new PreviewSurface(half), "previewSurface");
    previewSurface->setSurfaceSize({138, 145});
    layout->addPinned(openImageButton, {25, 15, 88, 25});
    layout->addPinned(pasteImageButton, {119, 15, 87, 25});
    // Sized by the grid layout, so placed at its size hint.
    layout->addPinned(previewSurface, {23, 50, 0, 0});
}

void WindowRegions::buildRightStrip(const EditSession& session) {
    QFrame* strip = rightStrip;
    auto* layout = new PanelLayout(strip, kRightStripDesign);
    thumbnailGrid = Named(new GridView(session, GridView::Kind::Thumbnail, strip), "thumbnailGrid");
    // The same value as the slider's start below, so the thumbnail and the slider agree from the
    // beginning.
    thumbnailGrid->setCellSize(1);
    zoomSlider = Named(new QSlider(Qt::Horizontal, strip), "zoomSlider");
    zoomSlider->setRange(1, 10);
    zoomSlider->setValue(1);
    zoomSlider->setSingleStep(1);
    zoomSlider->setPageStep(2);
    zoomSlider->setTickInterval(1);
    zoomSlider->setTickPosition(QSlider::TicksBelow);
    layout->addPinned(thumbnailGrid, {20, 24, 117, 117});
    layout->addPinned(zoomSlider, {19, 163, 126, 32});

    // Below the zoom slider: how pictures become pixels, then where the bytes go. It scrolls when
    // the window is too low to show it whole.
    pictureArea = Named(new QScrollArea(strip), "pictureArea");
    pictureArea->setFocusPolicy(Qt::NoFocus);
    pictureArea->setFrameShape(QFrame::NoFrame);
    // The settings widget takes the width of the area. With the horizontal bar off, a wider widget
    // would be cut at the right with no way to reach the rest.
    pictureArea->setWidgetResizable(true);
    pictureArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent, as are the two panels below: setWidget and addWidget hand them over,
    // and the scroll area ends up owning them all.
    auto* settings = new QWidget;
    auto* stack = new QVBoxLayout(settings);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    pictureSettings = Named(new PictureSettingsPanel, "pictureSettings");
    targetPanel = Named(new TargetPanel, "targetPanel");
    stack->addWidget(pictureSettings);
    stack->addWidget(targetPanel);
    // Takes up the spare height, so the two panels stay together at the top of a tall area.
    stack->addStretch(1);
    pictureArea->setWidget(settings);
    // Keeps 6 pixels at the sides and below. In a right strip 368 high the area is 160 high; at
    // 300 it is 92 and scrolls.
    layout->addStretched(pictureArea, {6, 202, 148, 160});
}

void WindowRegions::buildBottomStrip() {
    QFrame* strip = bottomStrip;
    auto* layout = new PanelLayout(strip, kStripDesign);
    prefixLabel = Named(new QLabel(strip), "prefixLabel");
    prefixField = Named(new QLineEdit(QStringLiteral("0x"), strip), "prefixField");
    // Lifts QLineEdit's default limit of 32767 characters, beyond which text would be cut without
    // a word.
    prefixField->setMaxLength(std::numeric_limits<int>::max());
    glyphToHexButton = Button(strip, "glyphToHexButton", "glyph-to-hex");
    hexToGlyphButton = Button(strip, "hexToGlyphButton", "hex-to-glyph");
    copyButton = Button(strip, "copyButton", "copy");
    pasteButton = Button(strip, "pasteButton", "paste");
    imageToHexButton = Button(strip, "imageToHexButton", "image-to-hex");
    glyphToHexButton->setToolTip(kGlyphToHexTip);
    hexToGlyphButton->setToolTip(kHexToGlyphTip);
    imageToHexButton->setToolTip(kImageToHexTip);
    hexLabel = Named(new QLabel(strip), "hexLabel");
    hexText = Named(new HexTextArea(strip), "hexText");
    hexText->setPlainText(QStringLiteral("\n"));
    hexText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    hexText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hexText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without this, Tab would type a tab character here and the walk set up in setTabOrders would
    // stop at this field.
    hexText->setTabChangesFocus(true);

    layout->addPinned(prefixLabel, {11, 8, 0, 0});
    layout->addPinned(prefixField, {65, 5, 24, 21});
    layout->addPinned(glyphToHexButton, {95, 5, 90, 25});
    layout->addPinned(hexToGlyphButton, {191, 5, 90, 25});
    layout->addPinned(copyButton, {296, 5, 75, 25});
    layout->addPinned(pasteButton, {377, 5, 75, 25});
    layout->addPinned(imageToHexButton, {458, 5, 119, 25});
    layout->addPinned(hexLabel, {11, 36, 0, 0});
    // The strip keeps its 80 rows, so what grows is the width: 30 pixels stay free at the right,
    // and a window 100 wider gives a text area of 836.
    layout->addStretched(hexText, {58, 36, 736, 38});
}

void WindowRegions::buildStatusBar(QMainWindow& window) {
    QStatusBar* bar = window.statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    bar->setFixedHeight(kStatusBarHeight);
    bar->setSizeGripEnabled(true);
    versionLabel = Named(new QLabel(kVersionText, bar), "versionLabel");
    versionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Empty until the pointer is over the editor grid's cells.
    cellByteLabel = Named(new QLabel(bar), "cellByteLabel");
    // Permanent widgets sit at the right and are not covered by temporary messages. This label is
    // added first and so stands left of the version.
    bar->addPermanentWidget(cellByteLabel);
    bar->addPermanentWidget(versionLabel);
}

// Can be called again for another locale, since it sets nothing but texts. The labels are pinned
// with no size of their own and take it from the new text, while the buttons keep their fixed
// widths, so longer captions must fit those.
void WindowRegions::setCaptions(const QString& localeName) {
    const Captions captions = CaptionsFor(localeName);
    columnsLabel->setText(captions.columnsLabel);
    rowsLabel->setText(captions.rowsLabel);
    hexLabel->setText(captions.hexLabel);
    prefixLabel->setText(captions.prefixLabel);
    glyphToHexButton->setText(captions.glyphToHex);
    hexToGlyphButton->setText(captions.hexToGlyph);
    clearButton->setText(captions.clear);
    pasteImageButton->setText(captions.pasteImage);
    copyButton->setText(captions.copy);
    pasteButton->setText(captions.paste);
    reverseButton->setText(captions.reverse);
    imageToHexButton->setText(captions.imageToHex);
    openImageButton->setText(captions.openImage);
}

void WindowRegions::setTabOrders() {
    // Tab walks the regions in turn: the bottom strip, the right strip, the two halves, then
    // the Reverse button, each region's controls in the order given here.
    // The picture settings follow the zoom slider in the right strip.
    QList<QWidget*> order = {glyphToHexButton, hexToGlyphButton, prefixField,
                             copyButton,       pasteButton,      imageToHexButton,
                             hexText,          thumbnailGrid,    zoomSlider};
    order += pictureSettings->focusOrder();
    order += targetPanel->focusOrder();
    order += {editorGrid,       rowsField,       clearButton,  columnsField,
              pasteImageButton, openImageButton, reverseButton};
    // Each call links one pair, and the pairs must be linked from front to back for the chain to
    // hold. Qt links only widgets of the same window, so all of them must already have their place
    // in it.
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

}  // namespace dotforge::ui
