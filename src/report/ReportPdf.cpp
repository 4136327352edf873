// The report on A4 through Qt's own PDF writer: the text laid out and paged by QTextDocument,
// the pictures painted into it as vectors by an object of the text layout.
#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>

#include "AtomicFile.h"
#include "Failure.h"
#include "ReportBody.h"
#include "ShareReport.h"
#include "Texts.h"

namespace {

// Turns a report into PDF bytes in memory, and writes finished bytes to a file. The report's
// blocks are fed in order to a QTextDocument: text as HTML, a picture as one placeholder character
// whose format carries the picture's index, width choice and heading. During layout and printing
// Qt calls back the handler registered for that object type, which looks the figure up by its
// index. The page size has to be taken from the writer, and the handler registered, before the
// blocks go in.
constexpr int PictureObject = QTextFormat::UserObject + 1;
constexpr int PictureIndex = QTextFormat::UserProperty + 1;
constexpr int PictureWide = QTextFormat::UserProperty + 2;
constexpr int PictureHeading = QTextFormat::UserProperty + 3;
// A heading drawn with its picture, so that no page ends between them; in 1/96 inch.
constexpr double HeadingPixels = 16, HeadingSpace = 28;

// Sized in pixels, not points, because the layout's unit is 1/96 inch; the painter's scale then
// enlarges the heading together with the picture.
QFont HeadingFont()
{
    QFont font("DejaVu Sans");
    font.setPixelSize(static_cast<int>(HeadingPixels));
    font.setBold(true);
    return font;
}

// Holds a reference, so the figures must outlive this object and keep their order: an index stored
// in a format is a position in that vector.
class Pictures : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    explicit Pictures(const std::vector<Figure>& figures) : figures_(figures) {}

    QSizeF intrinsicSize(QTextDocument* document, int, const QTextFormat& format) override
    {
        const Figure& f = figures_.at(static_cast<size_t>(format.property(PictureIndex).toInt()));
        const double page = document->pageSize().width() - 2 * document->documentMargin() - 4;
        double width = format.property(PictureWide).toBool() ? page : page * 0.6;
        // A picture never runs over the page's height.
        const double most = document->pageSize().height() * 0.8;
        // On a page 1009 units high a picture may take about 807; a taller one gets the width that
        // gives that height, so its proportions stay.
        if (width * f.Height / f.Width > most)
            width = most * f.Width / f.Height;
        const double heading =
            format.property(PictureHeading).toString().isEmpty() ? 0 : HeadingSpace;
        // With a heading the object claims the full width even for a narrow picture, which leaves
        // the words room; the heading's 28 units come on top of the picture's height.
        return {std::max(width, heading > 0 ? page : 0.0), width * f.Height / f.Width + heading};
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                    const QTextFormat& format) override
    {
        QRectF area = rect;
        const QString heading = format.property(PictureHeading).toString();
        if (!heading.isEmpty()) {
            painter->save();
            painter->setFont(HeadingFont());
            painter->setPen(QColor(34, 34, 34));
            painter->drawText(QPointF(rect.left(), rect.top() + HeadingPixels + 4), heading);
            painter->restore();
            // The same space that intrinsicSize added, so the picture gets back just the height
            // worked out for it.
            area.setTop(rect.top() + HeadingSpace);
        }
        PaintFigure(*painter,
                    figures_.at(static_cast<size_t>(format.property(PictureIndex).toInt())), area);
    }

private:
    const std::vector<Figure>& figures_;
};

} // namespace

QByteArray ReportPdf(const ShareReport& report)
{
    const ReportBody body = BodyOf(report);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setTitle(body.Title);
    writer.setCreator(Tr("Report", "Tavrik %1").arg(report.Version));

    QTextDocument document;
    QFont font("DejaVu Sans");
    font.setPointSizeF(9);
    document.setDefaultFont(font);
    document.setDefaultStyleSheet("th{background:#f2f2f2;} .about{color:#555555;} "
                                  ".note{background:#fff6ea;}");
    // Laid out in points of 1/96 inch on the page's printable part: print() scales it to the
    // writer's resolution as it is, so the pictures' objects stay with this document.
    const QSizeF page = writer.pageLayout().paintRectPoints().size() * (96.0 / 72.0);
    document.setPageSize(page);
    // The writer's page margins already leave the border, so the document adds none.
    document.setDocumentMargin(0);
    Pictures pictures(body.Pictures);
    document.documentLayout()->registerHandler(PictureObject, &pictures);
    QTextCursor cursor(&document);
    bool first = true;
    for (const ReportBlock& block : body.Blocks) {
        if (block.Picture < 0) {
            if (!first)
                cursor.insertBlock();
            cursor.insertHtml(block.Html);
        } else {
            cursor.insertBlock();
            QTextCharFormat format;
            format.setObjectType(PictureObject);
            format.setProperty(PictureIndex, block.Picture);
            format.setProperty(PictureWide, block.Wide);
            format.setProperty(PictureHeading, block.Heading);
            cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
        }
        first = false;
    }
    document.print(&writer);
    return bytes;
}

// Puts the path into the message of a Failure from the write and throws it on; exceptions of other
// types pass unchanged.
void SaveReport(const QString& path, const QByteArray& bytes)
{
    try {
        ReplaceFileContent(path.toStdString(), bytes.toStdString());
    } catch (const Failure& failure) {
        throw Failure(Tr("Report", "Не удалось записать отчёт %1: %2")
                          .arg(path, Shown(failure))
                          .toStdString());
    }
}

#include "ReportPdf.moc"
