#include "Texts.h"

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QVariant>

namespace {

// The dynamic property that keeps a bound property's source: "tr:" + the property's name.
QByteArray KeptName(const char* property)
{
    return QByteArray("tr:") + property;
}

void Apply(QObject* object)
{
    for (const QByteArray& name : object->dynamicPropertyNames()) {
        if (!name.startsWith("tr:"))
            continue;
        const QList<QByteArray> kept = object->property(name).value<QList<QByteArray>>();
        if (kept.size() == 2)
            object->setProperty(
                name.mid(3), QCoreApplication::translate(kept[0].constData(), kept[1].constData()));
    }
}

} // namespace

QString Tr(const char* context, const char* source, const char* disambiguation, int n)
{
    return QCoreApplication::translate(context, source, disambiguation, n);
}

QString Text::operator()() const
{
    return QCoreApplication::translate(Context, Source);
}

void Bind(QObject* object, const char* property, Text text)
{
    object->setProperty(
        KeptName(property),
        QVariant::fromValue(QList<QByteArray>{QByteArray(text.Context), QByteArray(text.Source)}));
    object->setProperty(property, text());
}

const char* CaptionProperty(const QObject* object)
{
    if (object->inherits("QMenu") || object->inherits("QGroupBox"))
        return "title";
    if (object->inherits("QAbstractButton") || object->inherits("QLabel") ||
        object->inherits("QAction"))
        return "text";
    return "windowTitle";
}

void Retranslate(QObject* root)
{
    Apply(root);
    for (QObject* object : root->findChildren<QObject*>())
        Apply(object);
}

QString Shown(const Phrase& phrase)
{
    const QByteArray source = QByteArray::fromStdString(phrase.Source);
    // What the analyser sent may hold NUL characters: such a text is no source of ours.
    const QString said = source.contains('\0')
                             ? QString::fromUtf8(source)
                             : QCoreApplication::translate("Failure", source.constData());
    if (phrase.Args.empty())
        return said;
    std::vector<std::string> args;
    for (const Phrase& arg : phrase.Args)
        args.push_back(Shown(arg).toStdString());
    return QString::fromStdString(Substitute(said.toStdString(), args));
}

QString Shown(const std::exception& e)
{
    if (const auto* failure = dynamic_cast<const Failure*>(&e))
        return Shown(failure->Said());
    return QString::fromUtf8(e.what());
}
