/*
 * Tests a label that draws its caption as a red face over extruded layers. The tests check that
 * the label fits its size to the caption, keeps its right edge when right-justified, and gives
 * every pixel the expected colour. The fixture builds a panel with the button-face background and
 * sets up the label in the window's order. faceMask draws the caption alone in black, so tests can
 * find the face's pixels. The pixel tests predict each pixel by stacking layer colours read from
 * the mask shifted down and right, with the face on top.
 */
#include "widgets/TExtrudedLabel.h"
#include "WidgetsApp.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

using dravik::CaptionTextOptions;
using dravik::Rgb;

const QString kCaption = QStringLiteral("MERIDOX TECHNOLOGY CO.,LTD");
const QColor kButtonFace(212, 208, 200);
const QColor kRed(255, 0, 0);

CaptionTextOptions windowOptions()
{
    CaptionTextOptions options;
    options.extrude.enabled = true;
    options.extrude.nearColor = dravik::rgbOfColorRef(0x0000FFFF);
    options.extrude.farColor = dravik::rgbOfColorRef(13041085);
    return options;
}

QFont smallBold()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(10);
    font.setBold(true);
    // With antialiasing off, each pixel is either inked or not, so the mask and the grabbed image
    // can be compared exactly.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QColor colourOf(const Rgb& rgb)
{
    return { rgb.red, rgb.green, rgb.blue };
}

// A label set up in a panel as the window loads it: stored bounds first, then
// the font, the colours and the text options.
class ExtrudedLabelTest : public testing::Test {
protected:
    // The shared application must exist before the fixture makes any widget.
    static void SetUpTestSuite() { widgetsApp(); }

    void SetUp() override
    {
        panel = std::make_unique<QWidget>();
        panel->resize(300, 80);
        QPalette palette = panel->palette();
        palette.setColor(QPalette::Window, kButtonFace);
        panel->setPalette(palette);
        label = new TExtrudedLabel(panel.get());
        label->setGeometry(12, 4, 179, 21);
        label->setCaption(kCaption);
        label->setFont(smallBold());
        palette.setColor(QPalette::WindowText, kRed);
        // The label's palette changes only the text colour to red; the window colour stays the
        // button face.
        label->setPalette(palette);
        label->setTextOptions(windowOptions());
    }

    // Where the face's own pixels are: the caption drawn alone at (0, 0).
    QImage faceMask() const
    {
        // The mask is the label's size, so its coordinates match the grabbed image pixel for
        // pixel; TextDontClip lets glyphs reaching past the rectangle still be drawn.
        QImage mask(label->size(), QImage::Format_RGB32);
        mask.fill(Qt::white);
        QPainter painter(&mask);
        painter.setFont(smallBold());
        painter.setPen(Qt::black);
        painter.drawText(mask.rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, kCaption);
        return mask;
    }

    std::unique_ptr<QWidget> panel;
    TExtrudedLabel* label = nullptr;
};

TEST_F(ExtrudedLabelTest, FitsToTheTextPlusElevenByTheTextPlusTen)
{
    const QFontMetrics metrics(smallBold());
    // The label keeps its stored position and grows to the text's advance plus 11 by the text's
    // height plus 10.
    EXPECT_EQ(
        label->geometry(), QRect(12, 4, metrics.horizontalAdvance(kCaption) + 11, metrics.height() + 10));

    const struct {
        QString caption;
        QString measured;
        int lines;
    } cases[] = {
        { QStringLiteral("&Go"), QStringLiteral("Go"), 1 },
        { QStringLiteral("R&&D"), QStringLiteral("R&D"), 1 },
        { QStringLiteral("MERIDOX\r\nTECHNOLOGY CO.,LTD"), QStringLiteral("TECHNOLOGY CO.,LTD"), 2 },
    };
    for (const auto& c : cases) {
        label->setCaption(c.caption);
        // Lines are 5 pixels apart, so two lines of height h give 2h + 5 before the 10 is added;
        // width follows the widest line, and "&" alone is not measured while "&&" counts as one
        // "&".
        const int height = c.lines * metrics.height() + (c.lines - 1) * 5;
        EXPECT_EQ(label->geometry(), QRect(12, 4, metrics.horizontalAdvance(c.measured) + 11, height + 10))
            << c.caption.toStdString();
    }
}

TEST_F(ExtrudedLabelTest, RightJustifiedTextKeepsTheRightEdge)
{
    CaptionTextOptions options = windowOptions();
    options.alignment = dravik::TAlignment::taRightJustify;
    // Taken while the label still holds the long caption.
    const int right = label->geometry().right();
    label->setTextOptions(options);
    label->setCaption(QStringLiteral("X"));
    EXPECT_EQ(label->geometry().right(), right);
    // A width under 30 shows that the label shrank to one character, so an unchanged right edge
    // means its left edge moved right.
    EXPECT_LT(label->width(), 30);
}

// Every pixel is the topmost of: the red face, the layers from the one under the
// face (yellow) to the farthest (offset 9, 9), the button face.
TEST_F(ExtrudedLabelTest, DrawsTheRedFaceOverNineVisibleLayersOnTheButtonFace)
{
    const QImage image = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage mask = faceMask();
    ASSERT_EQ(image.size(), label->size());
    const auto inked = [&](int x, int y) { return mask.valid(x, y) && mask.pixelColor(x, y) == Qt::black; };

    std::set<QRgb> seen;
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QColor expected = kButtonFace;
            // Layers are painted from the farthest (offset 9) to the nearest, so a nearer inked
            // layer covers a farther one; layer number 10 - offset gives 1 for offset 9 and 10 for
            // offset 0, directly under the face.
            for (int offset = 9; offset >= 0; --offset) {
                if (inked(x - offset, y - offset))
                    expected = colourOf(dravik::layerColour(windowOptions().extrude, 10 - offset));
            }
            // The face is drawn last and covers every layer beneath it.
            if (inked(x, y))
                expected = kRed;
            seen.insert(image.pixel(x, y));
            // Every mismatch is counted, but only the first five are reported.
            if (image.pixelColor(x, y) != expected && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " is "
                              << image.pixelColor(x, y).name().toStdString() << ", expected "
                              << expected.name().toStdString();
        }
    }
    EXPECT_EQ(wrong, 0);
    // Red, nine layers and the background: the tenth, yellow, is hidden under the face.
    EXPECT_EQ(seen.size(), 11u);
    EXPECT_EQ(seen.count(QColor(255, 255, 0).rgb()), 0u);
}

TEST_F(ExtrudedLabelTest, ChosenPixels)
{
    const QImage image = label->grab().toImage();
    const QImage mask = faceMask();
    // The face's inked pixel farthest down and right along the diagonal: no
    // nearer layer reaches nine pixels beyond it, only the farthest one.
    QPoint ink(-1, -1);
    // Picks the inked pixel with the largest x + y; on a tie the first one in row-major order is
    // kept, because the comparison is strict.
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (mask.pixelColor(x, y) == Qt::black && x + y > ink.x() + ink.y())
                ink = { x, y };
    ASSERT_GE(ink.x(), 0);
    EXPECT_EQ(image.pixelColor(ink), kRed);
    // Nine pixels down and right of that ink, only layer 1 (offset 9) can reach, so the pixel
    // shows that layer's colour.
    EXPECT_EQ(image.pixelColor(ink + QPoint(9, 9)), QColor(195, 253, 178));
    // One pixel further, no layer reaches, so the background shows.
    EXPECT_EQ(image.pixelColor(ink + QPoint(10, 10)), kButtonFace);
    // The bottom-left and top-right corners lie outside every shifted copy of the caption.
    EXPECT_EQ(image.pixelColor(0, image.height() - 1), kButtonFace);
    EXPECT_EQ(image.pixelColor(image.width() - 1, 0), kButtonFace);
}

} // namespace
