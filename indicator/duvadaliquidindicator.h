#pragma once
// TDUvadaLiquidIndicator: a simulated liquid-crystal display widget. A row of
// 7-segment, 9-segment or 5 x 7 dot-matrix cells inside raised or sunken
// bevels, in a colour scheme or with bitmap materials, turned by any angle and
// optionally transparent.
//
// Setters store their value and mark the finished picture stale; it is
// rebuilt once, before it is next painted or read, so a run of setters costs
// one rebuild and the order in which properties are set (in code, by a uic
// form or in Designer) does not change the frame. A new text on an unchanged
// frame repaints only the segments that changed. Setters ignore values that do
// not change anything, so writing the same text again costs nothing. Counts
// and widths below 1 and values outside an enumeration are rejected: the
// property keeps its value. Each property has a change signal, emitted only
// when its value really changes.
//
// Colours are stored as TColor (0x00BBGGRR, or a system colour constant that
// follows the palette). The C++ accessors read and write the TColor; the
// Q_PROPERTY, which Designer edits with its colour picker, is a QColor: a
// system colour reads back there as its current RGB, and a QColor written
// there is stored as a plain RGB value (alpha is dropped). Likewise the
// materials are QImage in C++ and QPixmap properties for Designer.
//
// Loaded() is kept for callers that read forms the old way: it only marks the
// frame stale. Nobody needs to call it; the widget shows the same frame either
// way.
//
// The widget's side never exceeds 32767 pixels, so at angles that are
// multiples of 90 degrees the indicator follows that limit; a frame of more
// than 64 Mi pixels is not painted, and the widget then shows its BackColor
// (nothing when transparent).

#include "indicatortypes.h"
#include "indicatortypes.h"

#include <QByteArray>
#include <QColor>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cstdint>
#include <memory>

class TDUvadaLiquidIndicatorPrivate;

class TDUvadaLiquidIndicator : public QWidget
{
    Q_OBJECT
    // Published properties, in the order a form stores them.
    Q_PROPERTY(DUvada::TIAColorScheme ColorScheme READ ColorScheme WRITE setColorScheme NOTIFY colorSchemeChanged)
    Q_PROPERTY(int SignNumber READ SignNumber WRITE setSignNumber NOTIFY signNumberChanged)
    Q_PROPERTY(int IndicatorWidth READ IndicatorWidth WRITE setIndicatorWidth NOTIFY indicatorWidthChanged)
    Q_PROPERTY(int IndicatorHeight READ IndicatorHeight WRITE setIndicatorHeight NOTIFY indicatorHeightChanged)
    Q_PROPERTY(int IndicatorAngle READ IndicatorAngle WRITE setIndicatorAngle NOTIFY indicatorAngleChanged)
    Q_PROPERTY(int IndicatorGap READ IndicatorGap WRITE setIndicatorGap NOTIFY indicatorGapChanged)
    Q_PROPERTY(QByteArray Indicatorstring READ Indicatorstring WRITE setIndicatorstring NOTIFY indicatorstringChanged)
    Q_PROPERTY(DUvada::TIAIndicatorKind IndicatorKind READ IndicatorKind WRITE setIndicatorKind NOTIFY indicatorKindChanged)
    Q_PROPERTY(DUvada::TIABevelKind InnerBevel READ InnerBevel WRITE setInnerBevel NOTIFY innerBevelChanged)
    Q_PROPERTY(DUvada::TIABevelKind OuterBevel READ OuterBevel WRITE setOuterBevel NOTIFY outerBevelChanged)
    Q_PROPERTY(int InnerBevelWidth READ InnerBevelWidth WRITE setInnerBevelWidth NOTIFY innerBevelWidthChanged)
    Q_PROPERTY(int OuterBevelWidth READ OuterBevelWidth WRITE setOuterBevelWidth NOTIFY outerBevelWidthChanged)
    Q_PROPERTY(QColor BevelColor READ BevelColorQColor WRITE setBevelColor NOTIFY bevelColorChanged)
    Q_PROPERTY(QColor BackColor READ BackColorQColor WRITE setBackColor NOTIFY backColorChanged)
    Q_PROPERTY(QColor NumberForeColor READ NumberForeColorQColor WRITE setNumberForeColor NOTIFY numberForeColorChanged)
    Q_PROPERTY(QColor NumberForeColor1 READ NumberForeColor1QColor WRITE setNumberForeColor1 NOTIFY numberForeColor1Changed)
    Q_PROPERTY(QColor NumberBackColor READ NumberBackColorQColor WRITE setNumberBackColor NOTIFY numberBackColorChanged)
    Q_PROPERTY(DUvada::TIAIndicatorStyle IndicatorStyle READ IndicatorStyle WRITE setIndicatorStyle NOTIFY indicatorStyleChanged)
    Q_PROPERTY(DUvada::TIAMouseAction MouseAction READ MouseAction WRITE setMouseAction NOTIFY mouseActionChanged)
    Q_PROPERTY(DUvada::TIATransparentMode TransparentMode READ TransparentMode WRITE setTransparentMode NOTIFY transparentModeChanged)
    Q_PROPERTY(QPixmap BackMaterial READ BackMaterialPixmap WRITE setBackMaterial NOTIFY backMaterialChanged)
    Q_PROPERTY(QPixmap ForeMaterial READ ForeMaterialPixmap WRITE setForeMaterial NOTIFY foreMaterialChanged)
    Q_PROPERTY(DUvada::TIAMaterialShadowMode MaterialShadowMode READ MaterialShadowMode WRITE setMaterialShadowMode NOTIFY materialShadowModeChanged)
    Q_PROPERTY(DUvada::TIAMaterialMode MaterialMode READ MaterialMode WRITE setMaterialMode NOTIFY materialModeChanged)
    Q_PROPERTY(DUvada::TIAMaterialMode ForeMaterialMode READ ForeMaterialMode WRITE setForeMaterialMode NOTIFY foreMaterialModeChanged)

public:
    using TColor = DUvada::TColor;

    // Marks the frame stale when posted to the widget, as the widget once
    // posted it to itself; kept for code that still posts it.
    static const QEvent::Type CM_REBUILDFRAME;

    explicit TDUvadaLiquidIndicator(QWidget *parent = nullptr);
    ~TDUvadaLiquidIndicator() override;

    // Marks the widget loaded, as after reading a form; the frame is rebuilt
    // before it is next shown. Not needed: setters act at once in any state.
    void Loaded();

    // The size the properties give the widget: the indicator turned by its angle.
    QSize sizeHint() const override;
    // At multiples of 90 degrees, where the indicator follows the widget's size:
    // a pixel for each cell inside the bevels and gap. At other angles the
    // widget keeps its turned size, so its size policy is then Fixed.
    QSize minimumSizeHint() const override;

    DUvada::TIAColorScheme ColorScheme() const;
    std::int32_t SignNumber() const;
    std::int32_t IndicatorWidth() const;
    std::int32_t IndicatorHeight() const;
    std::int32_t IndicatorAngle() const;
    std::int32_t IndicatorGap() const;
    const QByteArray &Indicatorstring() const;
    DUvada::TIAIndicatorKind IndicatorKind() const;
    DUvada::TIABevelKind InnerBevel() const;
    DUvada::TIABevelKind OuterBevel() const;
    std::int32_t InnerBevelWidth() const;
    std::int32_t OuterBevelWidth() const;
    TColor BevelColor() const;
    TColor BackColor() const;
    TColor NumberForeColor() const;
    TColor NumberForeColor1() const;
    TColor NumberBackColor() const;
    // The colours resolved to RGB, as the QColor properties read them.
    QColor BevelColorQColor() const;
    QColor BackColorQColor() const;
    QColor NumberForeColorQColor() const;
    QColor NumberForeColor1QColor() const;
    QColor NumberBackColorQColor() const;
    DUvada::TIAIndicatorStyle IndicatorStyle() const;
    DUvada::TIAMouseAction MouseAction() const;
    DUvada::TIATransparentMode TransparentMode() const;
    const QImage &BackMaterial() const;
    const QImage &ForeMaterial() const;
    QPixmap BackMaterialPixmap() const;
    QPixmap ForeMaterialPixmap() const;
    DUvada::TIAMaterialShadowMode MaterialShadowMode() const;
    DUvada::TIAMaterialMode MaterialMode() const;
    DUvada::TIAMaterialMode ForeMaterialMode() const;

    // The write accessors, virtual so that a subclass can refine them.
    virtual void setSignNumber(std::int32_t value);
    virtual void setIndicatorWidth(std::int32_t value);
    virtual void setIndicatorHeight(std::int32_t value);
    virtual void setIndicatorAngle(std::int32_t value);
    virtual void setIndicatorGap(std::int32_t value);
    virtual void setIndicatorstring(const QByteArray &value);
    virtual void setIndicatorKind(DUvada::TIAIndicatorKind value);
    virtual void setInnerBevel(DUvada::TIABevelKind value);
    virtual void setOuterBevel(DUvada::TIABevelKind value);
    virtual void setInnerBevelWidth(std::int32_t value);
    virtual void setOuterBevelWidth(std::int32_t value);
    virtual void setBevelColor(TColor value);
    virtual void setBackColor(TColor value);
    virtual void setNumberForeColor(TColor value);
    virtual void setNumberForeColor1(TColor value);
    virtual void setNumberBackColor(TColor value);
    virtual void setIndicatorStyle(DUvada::TIAIndicatorStyle value);
    virtual void setMouseAction(DUvada::TIAMouseAction value);
    virtual void setTransparentMode(DUvada::TIATransparentMode value);
    virtual void setColorScheme(DUvada::TIAColorScheme value);
    virtual void setBackMaterial(const QImage &value);
    virtual void setForeMaterial(const QImage &value);
    virtual void setMaterialShadowMode(DUvada::TIAMaterialShadowMode value);
    virtual void setMaterialMode(DUvada::TIAMaterialMode value);
    virtual void setForeMaterialMode(DUvada::TIAMaterialMode value);

    // The forms Designer and the property system write: a QColor is stored as
    // its RGB, a pixmap as its image.
    void setBevelColor(const QColor &value);
    void setBackColor(const QColor &value);
    void setNumberForeColor(const QColor &value);
    void setNumberForeColor1(const QColor &value);
    void setNumberBackColor(const QColor &value);
    void setBackMaterial(const QPixmap &value);
    void setForeMaterial(const QPixmap &value);

signals:
    void colorSchemeChanged(DUvada::TIAColorScheme value);
    void signNumberChanged(int value);
    void indicatorWidthChanged(int value);
    void indicatorHeightChanged(int value);
    void indicatorAngleChanged(int value);
    void indicatorGapChanged(int value);
    void indicatorstringChanged(const QByteArray &value);
    void indicatorKindChanged(DUvada::TIAIndicatorKind value);
    void innerBevelChanged(DUvada::TIABevelKind value);
    void outerBevelChanged(DUvada::TIABevelKind value);
    void innerBevelWidthChanged(int value);
    void outerBevelWidthChanged(int value);
    // The colour signals carry the colour resolved to RGB.
    void bevelColorChanged(const QColor &value);
    void backColorChanged(const QColor &value);
    void numberForeColorChanged(const QColor &value);
    void numberForeColor1Changed(const QColor &value);
    void numberBackColorChanged(const QColor &value);
    void indicatorStyleChanged(DUvada::TIAIndicatorStyle value);
    void mouseActionChanged(DUvada::TIAMouseAction value);
    void transparentModeChanged(DUvada::TIATransparentMode value);
    // Emitted when the material's picture changes, not for the same picture again.
    void backMaterialChanged();
    void foreMaterialChanged();
    void materialShadowModeChanged(DUvada::TIAMaterialShadowMode value);
    void materialModeChanged(DUvada::TIAMaterialMode value);
    void foreMaterialModeChanged(DUvada::TIAMaterialMode value);
    // The mouse pointer entered or left the widget (sender() is the widget).
    void mouseEntered();
    void mouseExited();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    Q_DISABLE_COPY(TDUvadaLiquidIndicator)
    friend class TDUvadaLiquidIndicatorPrivate;
    const std::unique_ptr<TDUvadaLiquidIndicatorPrivate> d;
};
