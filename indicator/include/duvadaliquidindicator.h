#pragma once
/*!
 * \file duvadaliquidindicator.h
 * \brief The display widget TDUvadaLiquidIndicator.
 */

#include "duvadaglobal.h"
#include "indicatortypes.h"

#include <QByteArray>
#include <QColor>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace DUvada {

class TDUvadaLiquidIndicatorPrivate;

/*!
 * \brief A simulated liquid-crystal display widget.
 *
 * A row of 7-segment, 9-segment or 5 x 7 dot-matrix cells inside raised or
 * sunken bevels, in a colour scheme or with bitmap materials, turned by any
 * angle and optionally transparent. The text is the Indicatorstring
 * property; the enumerations of the other properties are in
 * indicatortypes.h.
 *
 * \code
 * auto *display = new DUvada::TDUvadaLiquidIndicator(parent);
 * display->setSignNumber(5);
 * display->setIndicatorKind(DUvada::ik9segment);
 * display->setColorScheme(DUvada::csPlasma);
 * display->setIndicatorstring("12:34");
 * \endcode
 *
 * <b>Setting properties.</b> Setters store their value and mark the
 * finished picture stale; it is rebuilt once, before it is next painted or
 * read, so a run of setters costs one rebuild and the order in which
 * properties are set (in code, by a uic form or in Designer) does not change
 * the frame. A new text on an unchanged frame repaints only the segments
 * that changed. Setters ignore values that do not change anything, so
 * writing the same text again costs nothing. Counts and widths below 1 and
 * values outside an enumeration are rejected: the property keeps its value,
 * and a debug message in the logging category `duvada.liquidindicator` says
 * so. Each property has a change signal, emitted only when its value really
 * changes.
 *
 * <b>Colours</b> are stored as TColor (0x00BBGGRR, or a system colour
 * constant that follows the palette, see indicatortypes.h). The C++ accessors
 * read and write the TColor; the Q_PROPERTY, which Designer edits with its
 * colour picker, is a QColor: a system colour reads back there as its
 * current RGB, and a QColor written there is stored as a plain RGB value
 * (alpha is dropped). A system colour is resolved against the widget's
 * palette (QWidget::palette(): the application's, a parent's, one set on the
 * widget or by a style sheet) when the frame is painted; the widget repaints
 * in the new colours when its palette changes, and a colour whose RGB
 * changed with it emits its change signal. TColor is a type of its own:
 * `setBackColor(Qt::red)` and `setBackColor(QColor(...))` show that colour,
 * while a bare number or a QRgb does not compile (write
 * `DUvada::TColor(0x0000FF)` for red in TColor's byte order). Likewise the
 * materials are QImage in C++ and QPixmap properties for Designer.
 *
 * <b>Size.</b> The indicator is an IndicatorWidth x IndicatorHeight
 * rectangle turned by IndicatorAngle about its centre; the widget takes the
 * size of the turned rectangle (sizeHint()) and centres the indicator in
 * itself. At angles that are multiples of 90 degrees the indicator follows
 * the widget's size instead: resizing the widget, as a layout does, writes
 * IndicatorWidth and IndicatorHeight (exchanged at 90 and 270 degrees). At
 * any other angle the widget goes back to its turned size after a resize,
 * and its size policy is Fixed. The widget's side never exceeds 32767
 * pixels, so at angles that are multiples of 90 degrees the indicator
 * follows that limit; a frame of more than 64 Mi pixels is not painted, and
 * the widget then shows its BackColor (nothing when transparent).
 *
 * <b>Hover and screen readers.</b> mouseEntered() and mouseExited() tell of
 * the pointer, which also drives MouseAction. Screen readers read the text
 * (without its leading and trailing spaces) as the display's name, unless
 * the program gives it an accessible name, and as its value.
 *
 * <b>Subclassing.</b> The setters that take a TColor, a QImage or an
 * enumeration or integer value are virtual so that a subclass can refine
 * them; the QColor and QPixmap overloads, and so the property system and
 * Designer, call them. ColorScheme writes its five colours without them. A
 * subclass that overrides a setter of a colour or material should bring the
 * other overload back into scope with a using-declaration.
 *
 * Loaded() is kept for callers that read forms the old way: it only marks
 * the frame stale. Nobody needs to call it; the widget shows the same frame
 * either way. #CM_REBUILDFRAME, the event the widget once posted to itself,
 * is kept likewise.
 */
class DUVADA_EXPORT TDUvadaLiquidIndicator : public QWidget
{
    Q_OBJECT
    // Published properties, in the order a form stores them.

    /*!
     * \brief The colour scheme last chosen; default csSilver.
     *
     * Writing a scheme sets its five colours (BackColor, BevelColor,
     * NumberBackColor, NumberForeColor, NumberForeColor1; see
     * TIAColorScheme for their values) and emits the change signal of each
     * colour that changes. It does so also when the scheme is the current
     * one, which undoes colours set one by one since. colorSchemeChanged()
     * is emitted only when the scheme itself changes. Colours written after
     * the scheme keep their values; a form and Designer write the scheme
     * before the colours. Setting a colour does not change this property.
     */
    Q_PROPERTY(DUvada::TIAColorScheme ColorScheme READ ColorScheme WRITE setColorScheme NOTIFY colorSchemeChanged)
    /*!
     * \brief The number of cells, at least 1; default 10.
     *
     * The cells share the indicator's width inside the bevels and the gap
     * equally, in whole pixels; what the division leaves stays empty at the
     * right. Cells narrower than a pixel lie on top of each other. At most
     * 32768 cells are drawn: with more, the cells beyond the 32768th are
     * left out.
     */
    Q_PROPERTY(int SignNumber READ SignNumber WRITE setSignNumber NOTIFY signNumberChanged)
    /*!
     * \brief The indicator's width before the turn, in pixels, at least 1;
     * default 172.
     *
     * Writing it resizes the widget to the turned indicator. At angles that
     * are multiples of 90 degrees a resize of the widget writes it (the
     * widget's width at 0 and 180 degrees, its height at 90 and 270) and
     * emits indicatorWidthChanged().
     */
    Q_PROPERTY(int IndicatorWidth READ IndicatorWidth WRITE setIndicatorWidth NOTIFY indicatorWidthChanged)
    /*!
     * \brief The indicator's height before the turn, in pixels, at least 1;
     * default 36.
     *
     * Like IndicatorWidth: writing it resizes the widget, and at multiples
     * of 90 degrees a resize of the widget writes it.
     */
    Q_PROPERTY(int IndicatorHeight READ IndicatorHeight WRITE setIndicatorHeight NOTIFY indicatorHeightChanged)
    /*!
     * \brief The turn of the indicator about its centre, in tenths of a
     * degree; default 0.
     *
     * Any 32-bit value is taken and read back as written: a positive angle
     * turns counter-clockwise on the screen, a negative one clockwise, and
     * angles that differ by 3600 (a full turn) look the same. 900 stands
     * upright, reading from the bottom up. The widget takes the size of the
     * turned rectangle; the bevels stay lit from the top left of the screen.
     * At multiples of 900 the indicator follows the widget's size (see the
     * class description); at any other angle the widget keeps its turned
     * size and its size policy is Fixed.
     */
    Q_PROPERTY(int IndicatorAngle READ IndicatorAngle WRITE setIndicatorAngle NOTIFY indicatorAngleChanged)
    /*!
     * \brief The space between the inner bevel and the cells, in pixels;
     * default 2.
     *
     * Any value is taken: 0 puts the cells against the bevels, and a
     * negative gap lets them reach over the bevels. Together with the widths
     * of the bevels that are not bkNone it forms the margin around the
     * cells. Where the margin leaves the cells less than a pixel of height,
     * they take the indicator's whole height; where it leaves each less than
     * a pixel of width, they share the indicator's whole width.
     */
    Q_PROPERTY(int IndicatorGap READ IndicatorGap WRITE setIndicatorGap NOTIFY indicatorGapChanged)
    /*!
     * \brief The text shown, one 8-bit character a byte; default empty.
     *
     * The text is right-aligned in the SignNumber cells: a short text is
     * preceded by blank cells, and of a text that needs more cells only the
     * first SignNumber cells are shown. It is not UTF-8: each byte is a
     * character of its own.
     *
     * In the segment kinds (ik7segment, ik9segment):
     * - '0' to '9', '-', '_', 'A', 'C', 'E', 'F', 'G', 'H', 'J', 'L', 'O'
     *   (as '0'), 'P', 'U', 'Y', 'b', 'c', 'd', 'h', 'i', 'j', 'l', 'n',
     *   'o', 'r', 't' and 'u' are drawn with the seven segments;
     * - ':' lights the colon dots in ik9segment, and is blank in ik7segment;
     * - '.' and ',' light the decimal point of the cell of the character
     *   before them, so "12.5" takes three cells; a dot at the start of the
     *   text, or right after another dot, takes a cell of its own in which
     *   only the decimal point is lit;
     * - every other byte, the space included (and letters without a segment
     *   form, such as 'a', 'B' or 'M'), is a blank cell.
     *
     * In ik5x7matrix each byte takes one cell: the printable ASCII
     * characters from '!' (0x21) to '~' (0x7E) have a glyph, except the
     * backquote (0x60); '.' and ',' are glyphs of their own there. The
     * space, the backquote, control characters and bytes above 0x7E are
     * blank cells.
     */
    Q_PROPERTY(QByteArray Indicatorstring READ Indicatorstring WRITE setIndicatorstring NOTIFY indicatorstringChanged)
    //! The kind of the cells: 7-segment, 9-segment or 5 x 7 matrix; default ik7segment.
    Q_PROPERTY(DUvada::TIAIndicatorKind IndicatorKind READ IndicatorKind WRITE setIndicatorKind NOTIFY indicatorKindChanged)
    //! The bevel inside the outer one, around the gap and the cells; default bkDown (sunken).
    Q_PROPERTY(DUvada::TIABevelKind InnerBevel READ InnerBevel WRITE setInnerBevel NOTIFY innerBevelChanged)
    //! The bevel along the indicator's edge; default bkUP (raised).
    Q_PROPERTY(DUvada::TIABevelKind OuterBevel READ OuterBevel WRITE setOuterBevel NOTIFY outerBevelChanged)
    //! The inner bevel's width in pixels, at least 1; default 2. Takes no room while InnerBevel is bkNone.
    Q_PROPERTY(int InnerBevelWidth READ InnerBevelWidth WRITE setInnerBevelWidth NOTIFY innerBevelWidthChanged)
    //! The outer bevel's width in pixels, at least 1; default 2. Takes no room while OuterBevel is bkNone.
    Q_PROPERTY(int OuterBevelWidth READ OuterBevelWidth WRITE setOuterBevelWidth NOTIFY outerBevelWidthChanged)
    /*!
     * \brief The colour of the bevels; default 0xDDDDDD.
     *
     * The bevels' lighter sides are drawn 32 lighter in each colour channel,
     * their darker sides 32 darker. A BackMaterial takes its place.
     */
    Q_PROPERTY(QColor BevelColor READ BevelColorQColor WRITE setBevelColor NOTIFY bevelColorChanged)
    /*!
     * \brief The colour of the background; default 0xDDDDDD.
     *
     * Not drawn in the transparent modes; a BackMaterial takes its place.
     * It also fills a widget whose frame is not painted (beyond 64 Mi
     * pixels, or for want of memory).
     */
    Q_PROPERTY(QColor BackColor READ BackColorQColor WRITE setBackColor NOTIFY backColorChanged)
    //! The colour of the lit segments and dots; default 0x363636. A ForeMaterial takes its place.
    Q_PROPERTY(QColor NumberForeColor READ NumberForeColorQColor WRITE setNumberForeColor NOTIFY numberForeColorChanged)
    /*!
     * \brief The colour of the lit segments and dots while the pointer is
     * over the widget and MouseAction is maColor or maBoth; default 0x0000FF
     * (red).
     */
    Q_PROPERTY(QColor NumberForeColor1 READ NumberForeColor1QColor WRITE setNumberForeColor1 NOTIFY numberForeColor1Changed)
    /*!
     * \brief The colour of the unlit segments and dots; default 0xD3D3D3.
     *
     * With a BackMaterial the unlit segments show the material shaded by
     * MaterialShadowMode instead.
     */
    Q_PROPERTY(QColor NumberBackColor READ NumberBackColorQColor WRITE setNumberBackColor NOTIFY numberBackColorChanged)
    //! The thickness of segments and dots; default isNormal.
    Q_PROPERTY(DUvada::TIAIndicatorStyle IndicatorStyle READ IndicatorStyle WRITE setIndicatorStyle NOTIFY indicatorStyleChanged)
    //! What changes while the mouse pointer is over the widget; default maNone.
    Q_PROPERTY(DUvada::TIAMouseAction MouseAction READ MouseAction WRITE setMouseAction NOTIFY mouseActionChanged)
    //! Which parts are drawn; the rest shows what lies behind the widget. Default tmNone (opaque).
    Q_PROPERTY(DUvada::TIATransparentMode TransparentMode READ TransparentMode WRITE setTransparentMode NOTIFY transparentModeChanged)
    /*!
     * \brief A picture drawn in place of the background, bevel and unlit
     * colours; default none (a null image).
     *
     * While it has pixels, the background shows it, the bevels show it 64
     * lighter and 64 darker in each colour channel, and the unlit segments
     * show it shaded by MaterialShadowMode, all laid over the widget as
     * MaterialMode says. Its alpha channel is ignored. A null or empty
     * picture removes it. Writing it always rebuilds the frame;
     * backMaterialChanged() is emitted only for a picture that differs from
     * the current one.
     */
    Q_PROPERTY(QPixmap BackMaterial READ BackMaterialPixmap WRITE setBackMaterial NOTIFY backMaterialChanged)
    /*!
     * \brief A picture drawn in place of NumberForeColor on the lit segments
     * and dots; default none (a null image).
     *
     * Laid over the widget as ForeMaterialMode says; its alpha channel is
     * ignored. While the pointer is over the widget and MouseAction is
     * maColor or maBoth, the lit segments take NumberForeColor1 instead. A
     * null or empty picture removes it; foreMaterialChanged() is emitted only
     * for a picture that differs from the current one.
     */
    Q_PROPERTY(QPixmap ForeMaterial READ ForeMaterialPixmap WRITE setForeMaterial NOTIFY foreMaterialChanged)
    //! How the unlit segments shade the BackMaterial; default msmDark. No effect without one.
    Q_PROPERTY(DUvada::TIAMaterialShadowMode MaterialShadowMode READ MaterialShadowMode WRITE setMaterialShadowMode NOTIFY materialShadowModeChanged)
    //! How the BackMaterial and its shaded copies cover the widget; default mmStretch.
    Q_PROPERTY(DUvada::TIAMaterialMode MaterialMode READ MaterialMode WRITE setMaterialMode NOTIFY materialModeChanged)
    //! How the ForeMaterial covers the widget; default mmStretch.
    Q_PROPERTY(DUvada::TIAMaterialMode ForeMaterialMode READ ForeMaterialMode WRITE setForeMaterialMode NOTIFY foreMaterialModeChanged)

public:
    //! A colour value: 0x00BBGGRR or a system colour constant (indicatortypes.h).
    using TColor = DUvada::TColor;

    /*!
     * \brief An event type that marks the frame stale when posted or sent to
     * the widget.
     *
     * The widget once posted it to itself to rebuild its frame; it is kept
     * for code that still posts it: `QCoreApplication::postEvent(display,
     * new QEvent(TDUvadaLiquidIndicator::CM_REBUILDFRAME))`. The frame is
     * then rebuilt before it is next painted, which also resolves the system
     * colours against the current palette again (as a palette change does by
     * itself).
     */
    static const QEvent::Type CM_REBUILDFRAME;

    //! A display with the default properties, sized to its indicator (172 x 36).
    explicit TDUvadaLiquidIndicator(QWidget *parent = nullptr);
    ~TDUvadaLiquidIndicator() override;

    /*!
     * \brief Marks the widget loaded, as after reading a form; the frame is
     * rebuilt before it is next shown.
     *
     * Not needed: setters act at once in any state, and the frame is the
     * same with or without this call.
     */
    void Loaded();

    /*!
     * \brief The size the properties give the widget: the indicator turned
     * by its angle, each side at most 32767.
     */
    QSize sizeHint() const override;
    /*!
     * \brief The least size a layout may give the widget.
     *
     * At multiples of 90 degrees, where the indicator follows the widget's
     * size: a pixel for each cell inside the bevels and gap (sides exchanged
     * at 90 and 270 degrees), never more than sizeHint(). At other angles
     * the widget keeps its turned size, so this is sizeHint() and its size
     * policy is then Fixed.
     */
    QSize minimumSizeHint() const override;

    /*! \name Reading the properties */
    /*!@{*/
    DUvada::TIAColorScheme ColorScheme() const; //!< The ColorScheme property.
    std::int32_t SignNumber() const; //!< The SignNumber property: the number of cells.
    std::int32_t IndicatorWidth() const; //!< The IndicatorWidth property, in pixels.
    std::int32_t IndicatorHeight() const; //!< The IndicatorHeight property, in pixels.
    std::int32_t IndicatorAngle() const; //!< The IndicatorAngle property, in tenths of a degree, as written.
    std::int32_t IndicatorGap() const; //!< The IndicatorGap property, in pixels.
    const QByteArray &Indicatorstring() const; //!< The Indicatorstring property: the text as written.
    DUvada::TIAIndicatorKind IndicatorKind() const; //!< The IndicatorKind property.
    DUvada::TIABevelKind InnerBevel() const; //!< The InnerBevel property.
    DUvada::TIABevelKind OuterBevel() const; //!< The OuterBevel property.
    std::int32_t InnerBevelWidth() const; //!< The InnerBevelWidth property, in pixels.
    std::int32_t OuterBevelWidth() const; //!< The OuterBevelWidth property, in pixels.
    TColor BevelColor() const; //!< The BevelColor as stored: a system colour constant stays one.
    TColor BackColor() const; //!< The BackColor as stored: a system colour constant stays one.
    TColor NumberForeColor() const; //!< The NumberForeColor as stored: a system colour constant stays one.
    TColor NumberForeColor1() const; //!< The NumberForeColor1 as stored: a system colour constant stays one.
    TColor NumberBackColor() const; //!< The NumberBackColor as stored: a system colour constant stays one.
    //! The BevelColor resolved to RGB against the widget's palette, as the QColor property reads it.
    QColor BevelColorQColor() const;
    //! The BackColor resolved to RGB against the widget's palette, as the QColor property reads it.
    QColor BackColorQColor() const;
    //! The NumberForeColor resolved to RGB against the widget's palette, as the QColor property reads it.
    QColor NumberForeColorQColor() const;
    //! The NumberForeColor1 resolved to RGB against the widget's palette, as the QColor property reads it.
    QColor NumberForeColor1QColor() const;
    //! The NumberBackColor resolved to RGB against the widget's palette, as the QColor property reads it.
    QColor NumberBackColorQColor() const;
    DUvada::TIAIndicatorStyle IndicatorStyle() const; //!< The IndicatorStyle property.
    DUvada::TIAMouseAction MouseAction() const; //!< The MouseAction property.
    DUvada::TIATransparentMode TransparentMode() const; //!< The TransparentMode property.
    //! The BackMaterial as it was written; a null image when there is none.
    const QImage &BackMaterial() const;
    //! The ForeMaterial as it was written; a null image when there is none.
    const QImage &ForeMaterial() const;
    QPixmap BackMaterialPixmap() const; //!< The BackMaterial as a pixmap, as the property reads it.
    QPixmap ForeMaterialPixmap() const; //!< The ForeMaterial as a pixmap, as the property reads it.
    DUvada::TIAMaterialShadowMode MaterialShadowMode() const; //!< The MaterialShadowMode property.
    DUvada::TIAMaterialMode MaterialMode() const; //!< The MaterialMode property.
    DUvada::TIAMaterialMode ForeMaterialMode() const; //!< The ForeMaterialMode property.
    /*!@}*/

    /*!
     * \name Writing the properties
     * Each setter stores a new value, marks the frame stale and emits the
     * property's change signal; a value equal to the current one is
     * ignored, except where said otherwise. Virtual, so that a subclass can
     * refine them.
     */
    /*!@{*/
    //! Sets SignNumber, the number of cells; values below 1 are ignored.
    virtual void setSignNumber(std::int32_t value);
    //! Sets IndicatorWidth in pixels and resizes the widget; values below 1 are ignored.
    virtual void setIndicatorWidth(std::int32_t value);
    //! Sets IndicatorHeight in pixels and resizes the widget; values below 1 are ignored.
    virtual void setIndicatorHeight(std::int32_t value);
    //! Sets IndicatorAngle in tenths of a degree, any value, and resizes the widget to the turned
    //! indicator.
    virtual void setIndicatorAngle(std::int32_t value);
    //! Sets IndicatorGap in pixels; any value, negative ones included.
    virtual void setIndicatorGap(std::int32_t value);
    //! Sets the text; the same text again costs only a comparison.
    virtual void setIndicatorstring(const QByteArray &value);
    //! Sets IndicatorKind; a value outside the enumeration is ignored.
    virtual void setIndicatorKind(DUvada::TIAIndicatorKind value);
    //! Sets InnerBevel; a value outside the enumeration is ignored.
    virtual void setInnerBevel(DUvada::TIABevelKind value);
    //! Sets OuterBevel; a value outside the enumeration is ignored.
    virtual void setOuterBevel(DUvada::TIABevelKind value);
    //! Sets InnerBevelWidth in pixels; values below 1 are ignored.
    virtual void setInnerBevelWidth(std::int32_t value);
    //! Sets OuterBevelWidth in pixels; values below 1 are ignored.
    virtual void setOuterBevelWidth(std::int32_t value);
    //! Sets BevelColor as stored, a system colour constant included; the signal carries its RGB.
    virtual void setBevelColor(TColor value);
    //! Sets BackColor as stored, a system colour constant included; the signal carries its RGB.
    virtual void setBackColor(TColor value);
    //! Sets NumberForeColor as stored, a system colour constant included; the signal carries its RGB.
    virtual void setNumberForeColor(TColor value);
    //! Sets NumberForeColor1 as stored, a system colour constant included; the signal carries its RGB.
    virtual void setNumberForeColor1(TColor value);
    //! Sets NumberBackColor as stored, a system colour constant included; the signal carries its RGB.
    virtual void setNumberBackColor(TColor value);
    //! Sets IndicatorStyle; a value outside the enumeration is ignored.
    virtual void setIndicatorStyle(DUvada::TIAIndicatorStyle value);
    //! Sets MouseAction; a value outside the enumeration is ignored.
    virtual void setMouseAction(DUvada::TIAMouseAction value);
    //! Sets TransparentMode; a value outside the enumeration is ignored. The widget paints opaquely
    //! only with tmNone.
    virtual void setTransparentMode(DUvada::TIATransparentMode value);
    /*!
     * \brief Sets ColorScheme and writes the scheme's five colours, also when
     * it is the current scheme; a value outside the enumeration is ignored.
     *
     * The colours are written directly, not through the colour setters, and
     * each colour that changes emits its change signal.
     */
    virtual void setColorScheme(DUvada::TIAColorScheme value);
    //! Sets BackMaterial, a copy of the image; a null image removes it. Always rebuilds the frame.
    virtual void setBackMaterial(const QImage &value);
    //! Sets ForeMaterial, a copy of the image; a null image removes it. Always rebuilds the frame.
    virtual void setForeMaterial(const QImage &value);
    //! Sets MaterialShadowMode; a value outside the enumeration is ignored.
    virtual void setMaterialShadowMode(DUvada::TIAMaterialShadowMode value);
    //! Sets MaterialMode; a value outside the enumeration is ignored.
    virtual void setMaterialMode(DUvada::TIAMaterialMode value);
    //! Sets ForeMaterialMode; a value outside the enumeration is ignored.
    virtual void setForeMaterialMode(DUvada::TIAMaterialMode value);
    /*!@}*/

    /*!
     * \name Writing colours and materials as Designer does
     * The forms Designer and the property system write: a QColor is stored
     * as its RGB (alpha dropped, an invalid QColor as black), a pixmap as its
     * image. Each calls the virtual setter above.
     */
    /*!@{*/
    void setBevelColor(const QColor &value); //!< Sets BevelColor to the colour's RGB.
    void setBackColor(const QColor &value); //!< Sets BackColor to the colour's RGB.
    void setNumberForeColor(const QColor &value); //!< Sets NumberForeColor to the colour's RGB.
    void setNumberForeColor1(const QColor &value); //!< Sets NumberForeColor1 to the colour's RGB.
    void setNumberBackColor(const QColor &value); //!< Sets NumberBackColor to the colour's RGB.
    //! Sets BackMaterial to the pixmap's image; a null pixmap removes it.
    void setBackMaterial(const QPixmap &value);
    //! Sets ForeMaterial to the pixmap's image; a null pixmap removes it.
    void setForeMaterial(const QPixmap &value);
    //! Sets BevelColor to a colour of Qt's, such as Qt::red.
    void setBevelColor(Qt::GlobalColor value) { setBevelColor(QColor(value)); }
    //! Sets BackColor to a colour of Qt's, such as Qt::red.
    void setBackColor(Qt::GlobalColor value) { setBackColor(QColor(value)); }
    //! Sets NumberForeColor to a colour of Qt's, such as Qt::red.
    void setNumberForeColor(Qt::GlobalColor value) { setNumberForeColor(QColor(value)); }
    //! Sets NumberForeColor1 to a colour of Qt's, such as Qt::red.
    void setNumberForeColor1(Qt::GlobalColor value) { setNumberForeColor1(QColor(value)); }
    //! Sets NumberBackColor to a colour of Qt's, such as Qt::red.
    void setNumberBackColor(Qt::GlobalColor value) { setNumberBackColor(QColor(value)); }
    /*!@}*/

signals:
    //! The colour scheme changed (not emitted when the current scheme is written again).
    void colorSchemeChanged(DUvada::TIAColorScheme value);
    void signNumberChanged(int value); //!< The number of cells changed.
    //! IndicatorWidth changed, by its setter or, at multiples of 90 degrees, by a resize of the widget.
    void indicatorWidthChanged(int value);
    //! IndicatorHeight changed, by its setter or, at multiples of 90 degrees, by a resize of the widget.
    void indicatorHeightChanged(int value);
    //! The angle changed; carries it in tenths of a degree, as written.
    void indicatorAngleChanged(int value);
    void indicatorGapChanged(int value); //!< The gap changed.
    void indicatorstringChanged(const QByteArray &value); //!< The text changed.
    void indicatorKindChanged(DUvada::TIAIndicatorKind value); //!< The kind of the cells changed.
    void innerBevelChanged(DUvada::TIABevelKind value); //!< The inner bevel's kind changed.
    void outerBevelChanged(DUvada::TIABevelKind value); //!< The outer bevel's kind changed.
    void innerBevelWidthChanged(int value); //!< The inner bevel's width changed.
    void outerBevelWidthChanged(int value); //!< The outer bevel's width changed.
    /*!
     * \name Colour signals
     * Emitted when the stored TColor changes, by its setter or by
     * setColorScheme(); they carry the colour resolved to RGB.
     */
    /*!@{*/
    void bevelColorChanged(const QColor &value); //!< BevelColor changed.
    void backColorChanged(const QColor &value); //!< BackColor changed.
    void numberForeColorChanged(const QColor &value); //!< NumberForeColor changed.
    void numberForeColor1Changed(const QColor &value); //!< NumberForeColor1 changed.
    void numberBackColorChanged(const QColor &value); //!< NumberBackColor changed.
    /*!@}*/
    void indicatorStyleChanged(DUvada::TIAIndicatorStyle value); //!< The style of the segments changed.
    void mouseActionChanged(DUvada::TIAMouseAction value); //!< The mouse action changed.
    void transparentModeChanged(DUvada::TIATransparentMode value); //!< The transparent mode changed.
    //! Emitted when the back material's picture changes, not for the same picture again.
    void backMaterialChanged();
    //! Emitted when the fore material's picture changes, not for the same picture again.
    void foreMaterialChanged();
    //! The material shadow mode changed.
    void materialShadowModeChanged(DUvada::TIAMaterialShadowMode value);
    void materialModeChanged(DUvada::TIAMaterialMode value); //!< The back material's mode changed.
    void foreMaterialModeChanged(DUvada::TIAMaterialMode value); //!< The fore material's mode changed.
    void mouseEntered(); //!< The mouse pointer entered the widget (sender() is the widget).
    void mouseExited(); //!< The mouse pointer left the widget (sender() is the widget).

protected:
    //! Handles #CM_REBUILDFRAME, which marks the frame stale; other events go to QWidget.
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override; //!< Paints the frame, rebuilt first when it is stale.
    //! At multiples of 90 degrees takes the new size as the indicator's; at other angles goes back to
    //! the turned size.
    void resizeEvent(QResizeEvent *event) override;
    //! Starts the hover look of MouseAction and emits mouseEntered().
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override; //!< Ends the hover look of MouseAction and emits mouseExited().

private:
    Q_DISABLE_COPY(TDUvadaLiquidIndicator)
    friend class TDUvadaLiquidIndicatorPrivate;
    const std::unique_ptr<TDUvadaLiquidIndicatorPrivate> d;
};

} // namespace DUvada
