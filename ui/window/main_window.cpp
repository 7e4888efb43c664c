#include "ui/window/main_window.h"

#include <QAction>
#include <QEvent>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStatusBar>
#include <QUndoStack>
#include <QVBoxLayout>
#include <limits>

#include "ui/document/file_input.h"
#include "ui/document/glyph_document.h"
#include "ui/views/grid_metrics.h"
#include "ui/views/grid_view.h"
#include "ui/views/preview_surface.h"
#include "ui/widgets/dimension_field.h"
#include "ui/widgets/enter_presses.h"
#include "ui/widgets/hex_text_area.h"
#include "ui/widgets/named.h"
#include "ui/widgets/picture_settings_panel.h"
#include "ui/widgets/readings_popup.h"
#include "ui/widgets/target_panel.h"
#include "ui/window/accessible_texts.h"
#include "ui/window/captions.h"
#include "ui/window/error_boundary.h"
#include "ui/window/panel_layout.h"
#include "ui/window/window_font.h"

namespace dotforge::ui {
namespace {

// Design sizes of the regions, from which their children are placed.
constexpr QSize kClientDesign{824, 448};  // the window less its status bar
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

// Places every widget of a tree now, parents before children, as showing it would; so that the
// window has its design geometry, and the grids their layout, before it is first shown.
void PlaceNow(QWidget* widget) {
    if (QLayout* layout = widget->layout()) layout->activate();
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        PlaceNow(child);
}

QPushButton* Button(QWidget* parent, const char* name, const char* icon = nullptr) {
    auto* button = Named(new QPushButton(parent), name);
    if (icon) {
        button->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon))));
        button->setIconSize(QSize(16, 16));
    }
    return button;
}

}  // namespace

MainWindow::MainWindow(const MainWindowOptions& options) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Dotforge"));
    setFont(WindowFont());

    setAcceptDrops(true);
    chooseReading_ = [](QWidget* parent, std::span<const std::uint8_t> bytes,
                        const std::vector<GuessCandidate>& readings) {
        ReadingsPopup popup(bytes, readings, parent);
        popup.exec();
        return popup.chosen();
    };
    chooseImageFile_ = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, {}, {}, PictureFileFilters());
    };
    document_ = new GlyphDocument(16, 16, this);
    undoStack_ = new QUndoStack(this);

    auto* client = Named(new QWidget(this), "clientArea");
    auto* clientLayout = new PanelLayout(client, kClientDesign);
    bottomStrip_ = Panel(client, "bottomStrip");
    rightStrip_ = Panel(client, "rightStrip");
    gridPanel_ = Panel(client, "gridPanel");
    clientLayout->addDockedBottom(bottomStrip_, kStripDesign.height());
    clientLayout->addDockedRight(rightStrip_, kRightStripDesign.width());
    clientLayout->addFill(gridPanel_);

    auto* gridPanelLayout = new PanelLayout(gridPanel_, kGridPanelDesign);
    gridPanelLayout->setContentsMargins(1, 1, 1, 1);
    leftHalf_ = Panel(gridPanel_, "leftHalf");
    rightHalf_ = Panel(gridPanel_, "rightHalf");
    gridPanelLayout->addHalves(leftHalf_, rightHalf_);

    // The Reverse button belongs to the window itself, over the left half beside Clear; it keeps
    // its place whatever the window's size.
    reverseButton_ = Button(client, "reverseButton");
    clientLayout->addPinned(reverseButton_, {130, 20, 49, 25});
    reverseButton_->raise();
    // The table panel stands beside the window's own regions, shown only while a table is open;
    // hidden, it takes no room and the window is its regions alone.
    auto* area = Named(new QWidget(this), "windowArea");
    auto* areaLayout = new QHBoxLayout(area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    areaLayout->setSpacing(0);
    areaLayout->addWidget(client, 1);
    setCentralWidget(area);

    buildLeftHalf(leftHalf_);
    buildRightHalf(rightHalf_);
    buildRightStrip(rightStrip_);
    buildBottomStrip(bottomStrip_);
    buildStatusBar();
    setCaptions(options.localeName);
    setTabOrders();
    setMinimumSize(kMinimumSize);
    resize(kDesignSize);
    PlaceNow(this);

    buildUndo();
    buildTable();
    buildDrawing();
    DescribeControls(*this);
    LetEnterPressButtons(*this);
    onSignal(clearButton_, &QPushButton::clicked, &MainWindow::clearGlyph);
    onSignal(reverseButton_, &QPushButton::clicked, &MainWindow::reverseGlyph);
    onSignal(editorGrid_, &GridView::pressed, &MainWindow::editorPressed);
    onSignal(openImageButton_, &QPushButton::clicked, &MainWindow::openImage);
    onSignal(pasteImageButton_, &QPushButton::clicked, &MainWindow::pasteImage);
    onSignal(glyphToHexButton_, &QPushButton::clicked, &MainWindow::glyphToHex);
    onSignal(hexToGlyphButton_, &QPushButton::clicked, &MainWindow::hexToGlyph);
    onSignal(imageToHexButton_, &QPushButton::clicked, &MainWindow::imageToHex);
    onSignal(copyButton_, &QPushButton::clicked, &MainWindow::copyText);
    onSignal(pasteButton_, &QPushButton::clicked, &MainWindow::pasteText);
    for (DimensionField* field : {columnsField_, rowsField_})
        connect(field, &DimensionField::textChanged, this,
                [this, field] { ErrorBoundary::run([&] { dimensionEdited(field); }); });
    onSignal(document_, &GlyphDocument::sizeTextsChanged, &MainWindow::showSize);
    // The preview shows the image source, or its pixels, from its next paint on.
    connect(document_, &GlyphDocument::imageChanged, this, [this] {
        oneBits_.forget();
        pixelsKey_.reset();
        previewSurface_->setImage(&previewImage());
    });
    connect(pictureSettings_, &PictureSettingsPanel::settingsEdited, document_,
            &GlyphDocument::setPictureSettings);
    connect(document_, &GlyphDocument::pictureSettingsChanged, this, [this] {
        pictureSettings_->setSettings(document_->pictureSettings());
        showPreviewImage();
    });
    connect(pictureSettings_, &PictureSettingsPanel::showPixelsToggled, this,
            &MainWindow::showPreviewImage);
    onSignal(pictureSettings_, &PictureSettingsPanel::imageToGlyphClicked,
             &MainWindow::imageToGlyph);
    connect(targetPanel_, &TargetPanel::targetEdited, document_, &GlyphDocument::setHexTarget);
    connect(document_, &GlyphDocument::hexTargetChanged, this,
            [this] { targetPanel_->setTarget(document_->hexTarget()); });
    connect(zoomSlider_, &QSlider::valueChanged, thumbnailGrid_, &GridView::setCellSize);
    connect(editorGrid_, &GridView::hovered, this, &MainWindow::showCellByte);
    editorGrid_->installEventFilter(this);

    // Start-up: the grids take the fields' 16 x 16, then every pixel, never written and so lit,
    // is reversed to dark.
    layoutGrids();
    document_->reverse();
}

MainWindow::~MainWindow() {
    // Children are destroyed after this body; what they signal on the way (a field losing the
    // focus clamps its text) must not reach handlers of a window that is half gone.
    editorGrid_->removeEventFilter(this);
    for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

void MainWindow::buildLeftHalf(QFrame* half) {
    auto* layout = new PanelLayout(half, kHalfDesign);
    columnsLabel_ = Named(new QLabel(half), "columnsLabel");
    rowsLabel_ = Named(new QLabel(half), "rowsLabel");
    columnsField_ = Named(new DimensionField(half), "columnsField");
    rowsField_ = Named(new DimensionField(half), "rowsField");
    clearButton_ = Button(half, "clearButton");
    editorGrid_ = Named(new GridView(*document_, GridView::Kind::Editor, half), "editorGrid");
    layout->addPinned(columnsLabel_, {15, 3, 0, 0});
    layout->addPinned(columnsField_, {15, 22, 45, 22});
    layout->addPinned(rowsLabel_, {78, 3, 0, 0});
    layout->addPinned(rowsField_, {78, 22, 45, 22});
    layout->addPinned(clearButton_, {184, 19, 49, 25});
    layout->addStretched(editorGrid_, {10, 50, 301, 300});
}

void MainWindow::buildRightHalf(QFrame* half) {
    auto* layout = new PanelLayout(half, kHalfDesign);
    openImageButton_ = Button(half, "openImageButton", "open-image");
    pasteImageButton_ = Button(half, "pasteImageButton", "paste");
    previewSurface_ = Named(new PreviewSurface(half), "previewSurface");
    previewSurface_->setSurfaceSize({138, 145});
    layout->addPinned(openImageButton_, {25, 15, 88, 25});
    layout->addPinned(pasteImageButton_, {119, 15, 87, 25});
    // Sized by the grid layout, so placed at its size hint.
    layout->addPinned(previewSurface_, {23, 50, 0, 0});
}

void MainWindow::buildRightStrip(QFrame* strip) {
    auto* layout = new PanelLayout(strip, kRightStripDesign);
    thumbnailGrid_ =
        Named(new GridView(*document_, GridView::Kind::Thumbnail, strip), "thumbnailGrid");
    thumbnailGrid_->setCellSize(1);
    zoomSlider_ = Named(new QSlider(Qt::Horizontal, strip), "zoomSlider");
    zoomSlider_->setRange(1, 10);
    zoomSlider_->setValue(1);
    zoomSlider_->setSingleStep(1);
    zoomSlider_->setPageStep(2);
    zoomSlider_->setTickInterval(1);
    zoomSlider_->setTickPosition(QSlider::TicksBelow);
    layout->addPinned(thumbnailGrid_, {20, 24, 117, 117});
    layout->addPinned(zoomSlider_, {19, 163, 126, 32});

    // Below the zoom slider: how pictures become pixels, then where the bytes go. It scrolls when
    // the window is too low to show it whole.
    pictureArea_ = Named(new QScrollArea(strip), "pictureArea");
    pictureArea_->setFocusPolicy(Qt::NoFocus);
    pictureArea_->setFrameShape(QFrame::NoFrame);
    pictureArea_->setWidgetResizable(true);
    pictureArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* settings = new QWidget;
    auto* stack = new QVBoxLayout(settings);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    pictureSettings_ = Named(new PictureSettingsPanel, "pictureSettings");
    targetPanel_ = Named(new TargetPanel, "targetPanel");
    stack->addWidget(pictureSettings_);
    stack->addWidget(targetPanel_);
    stack->addStretch(1);
    pictureArea_->setWidget(settings);
    layout->addStretched(pictureArea_, {6, 202, 148, 160});
}

void MainWindow::buildBottomStrip(QFrame* strip) {
    auto* layout = new PanelLayout(strip, kStripDesign);
    prefixLabel_ = Named(new QLabel(strip), "prefixLabel");
    prefixField_ = Named(new QLineEdit(QStringLiteral("0x"), strip), "prefixField");
    prefixField_->setMaxLength(std::numeric_limits<int>::max());
    glyphToHexButton_ = Button(strip, "glyphToHexButton", "glyph-to-hex");
    hexToGlyphButton_ = Button(strip, "hexToGlyphButton", "hex-to-glyph");
    copyButton_ = Button(strip, "copyButton", "copy");
    pasteButton_ = Button(strip, "pasteButton", "paste");
    imageToHexButton_ = Button(strip, "imageToHexButton", "image-to-hex");
    glyphToHexButton_->setToolTip(kGlyphToHexTip);
    hexToGlyphButton_->setToolTip(kHexToGlyphTip);
    imageToHexButton_->setToolTip(kImageToHexTip);
    hexLabel_ = Named(new QLabel(strip), "hexLabel");
    hexText_ = Named(new HexTextArea(strip), "hexText");
    hexText_->setPlainText(QStringLiteral("\n"));
    hexText_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    hexText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hexText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hexText_->setTabChangesFocus(true);

    layout->addPinned(prefixLabel_, {11, 8, 0, 0});
    layout->addPinned(prefixField_, {65, 5, 24, 21});
    layout->addPinned(glyphToHexButton_, {95, 5, 90, 25});
    layout->addPinned(hexToGlyphButton_, {191, 5, 90, 25});
    layout->addPinned(copyButton_, {296, 5, 75, 25});
    layout->addPinned(pasteButton_, {377, 5, 75, 25});
    layout->addPinned(imageToHexButton_, {458, 5, 119, 25});
    layout->addPinned(hexLabel_, {11, 36, 0, 0});
    layout->addStretched(hexText_, {58, 36, 736, 38});
}

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    bar->setFixedHeight(kStatusBarHeight);
    bar->setSizeGripEnabled(true);
    versionLabel_ = Named(new QLabel(kVersionText, bar), "versionLabel");
    versionLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Empty until the pointer is over the editor grid's cells.
    cellByteLabel_ = Named(new QLabel(bar), "cellByteLabel");
    bar->addPermanentWidget(cellByteLabel_);
    bar->addPermanentWidget(versionLabel_);
}

void MainWindow::setCaptions(const QString& localeName) {
    const Captions captions = CaptionsFor(localeName);
    columnsLabel_->setText(captions.columnsLabel);
    rowsLabel_->setText(captions.rowsLabel);
    hexLabel_->setText(captions.hexLabel);
    prefixLabel_->setText(captions.prefixLabel);
    glyphToHexButton_->setText(captions.glyphToHex);
    hexToGlyphButton_->setText(captions.hexToGlyph);
    clearButton_->setText(captions.clear);
    pasteImageButton_->setText(captions.pasteImage);
    copyButton_->setText(captions.copy);
    pasteButton_->setText(captions.paste);
    reverseButton_->setText(captions.reverse);
    imageToHexButton_->setText(captions.imageToHex);
    openImageButton_->setText(captions.openImage);
}

void MainWindow::setTabOrders() {
    // Tab walks the regions in turn: the bottom strip, the right strip, the two halves, then
    // the Reverse button, each region's controls in the order given here.
    // The picture settings follow the zoom slider in the right strip.
    QList<QWidget*> order = {glyphToHexButton_, hexToGlyphButton_, prefixField_,
                             copyButton_,       pasteButton_,      imageToHexButton_,
                             hexText_,          thumbnailGrid_,    zoomSlider_};
    order += pictureSettings_->focusOrder();
    order += targetPanel_->focusOrder();
    order += {editorGrid_,       rowsField_,       clearButton_,  columnsField_,
              pasteImageButton_, openImageButton_, reverseButton_};
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

template <class Sender, class Signal, class... Args>
void MainWindow::onSignal(Sender* sender, Signal signal, void (MainWindow::*handler)(Args...)) {
    connect(sender, signal, this, [this, handler](Args... args) {
        ErrorBoundary::run([&] { (this->*handler)(args...); });
    });
}

void MainWindow::buildUndo() {
    // Up to this many steps are kept: each holds at most two bits per cell of the plane.
    undoStack_->setUndoLimit(500);
    QAction* undo = undoStack_->createUndoAction(this);
    undo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    QAction* redo = undoStack_->createRedoAction(this);
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    addAction(undo);
    addAction(redo);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // A new size of the editor grid, from a resize of the window, refits its cells.
    if (watched == editorGrid_ && event->type() == QEvent::Resize)
        ErrorBoundary::run([this] { layoutGrids(); });
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace dotforge::ui
