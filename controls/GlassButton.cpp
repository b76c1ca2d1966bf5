/*
 * Paints a QPushButton entirely by hand: paintEvent draws the body and then the caption. The look
 * depends on isDown, isEnabled, focus and a hover flag that the enter and leave events keep. The
 * colour setters and the hover changes call update so that the next paint picks them up. The
 * caption's "&" marks are parsed by TipText::Read, so the access-key underline is drawn here
 * rather than by the style.
 */
#include "controls/GlassButton.h"

#include "controls/tiplabel/TipText.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// The largest corner radius. paintBody caps it at half the inner height, so short buttons get
// fully round ends; for a 28-pixel button the inner height is 25, which gives 12.5.
constexpr qreal kRadius = 13.0;
}

GlassButton::GlassButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void GlassButton::setBodyColor(const QColor &color)
{
    m_body = color;
    update();
}

void GlassButton::setGlowColor(const QColor &color)
{
    m_glow = color;
    update();
}

void GlassButton::enterEvent(QEnterEvent *event)
{
    m_hover = true;
    update();
    QPushButton::enterEvent(event);
}

void GlassButton::leaveEvent(QEvent *event)
{
    m_hover = false;
    update();
    QPushButton::leaveEvent(event);
}

void GlassButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintBody(p);
    paintCaption(p);
}

void GlassButton::paintBody(QPainter &p) const
{
    // The half-pixel inset puts the 1-pixel antialiased borders on pixel centres, which keeps them
    // sharp. The inner rectangle sits one pixel further in, so the white and black borders lie
    // side by side.
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QRectF inner = outer.adjusted(1, 1, -1, -1);
    const qreal radius = qMin(kRadius, inner.height() / 2);

    // darker(125) divides the value by 1.25 while pressed; a disabled button is then lightened by
    // 15%.
    QColor body = isDown() ? m_body.darker(125) : m_body;
    if (!isEnabled())
        body = body.lighter(115);
    QLinearGradient fill(inner.topLeft(), inner.bottomLeft());
    fill.setColorAt(0.0, body.darker(105));
    fill.setColorAt(1.0, body.darker(140));
    QPainterPath shape;
    shape.addRoundedRect(inner, radius, radius);
    p.fillPath(shape, fill);

    if (m_hover || hasFocus()) {
        // The glow is centred at the bottom middle with a radius of 0.6 of the width, and fades
        // from alpha 200 to clear.
        QRadialGradient glow(inner.center().x(), inner.bottom(), inner.width() * 0.6);
        QColor strong = m_glow;
        strong.setAlpha(200);
        QColor clear = m_glow;
        clear.setAlpha(0);
        glow.setColorAt(0.0, strong);
        glow.setColorAt(1.0, clear);
        p.fillPath(shape, glow);
    }

    QPainterPath shine;
    // The shine covers the upper half, inset 2 pixels at the sides; its radius is 2 smaller so its
    // corners follow the body.
    const QRectF top(inner.left() + 2, inner.top() + 1, inner.width() - 4, inner.height() / 2);
    shine.addRoundedRect(top, radius - 2, radius - 2);
    QLinearGradient gloss(top.topLeft(), top.bottomLeft());
    gloss.setColorAt(0.0, QColor(255, 255, 255, 190));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 40));
    p.fillPath(shine, gloss);

    // The borders are drawn last so they lie over the fills.
    p.setPen(QPen(Qt::white, 1));
    p.drawRoundedRect(outer, radius + 1, radius + 1);
    p.setPen(QPen(Qt::black, 1));
    p.drawRoundedRect(inner, radius, radius);
}

// White text on a light body needs a dark outline to stay readable from a step away.
void GlassButton::paintCaption(QPainter &p) const
{
    const QRect area = rect();
    QFontMetrics metrics(font());
    // The caption's "&" marks read as the tip line reads them; the first marked character is
    // the access key.
    const TipText::Shown caption = TipText::Read(text());
    const QString &shown = caption.text;
    // The first underlined index, or -1 when the caption has no mark.
    const qsizetype mnemonic = caption.underlined.value(0, -1);
    const int left = area.center().x() - metrics.horizontalAdvance(shown) / 2;
    // Centres the glyph box vertically. For example, with centre y 13, ascent 11 and descent 3,
    // the baseline is 17.
    const int baseline = area.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    QPainterPath glyphs;
    glyphs.addText(left, baseline, font(), shown);
    // The 2.6-wide dark stroke is drawn first. The fill over it hides its inner half, leaving a
    // thin outline outside the glyphs.
    p.setPen(QPen(QColor(90, 70, 0, 220), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(glyphs);
    p.setPen(Qt::NoPen);
    p.setBrush(isEnabled() ? QColor(Qt::white) : QColor(240, 240, 240));
    p.drawPath(glyphs);
    if (mnemonic >= 0) {
        const int x = left + metrics.horizontalAdvance(shown.left(mnemonic));
        const int w = metrics.horizontalAdvance(
            shown.mid(mnemonic, shown.at(mnemonic).isHighSurrogate() ? 2 : 1));
        const QRectF underline(x, baseline + 2, w, 1.2);
        // A dark rectangle one pixel larger on every side frames the white underline, as the
        // stroke frames the glyphs.
        p.fillRect(underline.adjusted(-1, -1, 1, 1), QColor(90, 70, 0, 220));
        p.fillRect(underline, Qt::white);
    }
}
