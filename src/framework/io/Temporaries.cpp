#include "framework/io/Temporaries.h"

#include <QRandomGenerator>

#include <string_view>

namespace fw {

namespace {

constexpr std::string_view Letters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int TailLength = 6;

QByteArray Head(const QByteArray &name)
{
    return '.' + name + '.';
}

} // namespace

QByteArray TemporaryNameFor(const QByteArray &name)
{
    QByteArray temporary = Head(name);
    for (int i = 0; i < TailLength; ++i)
        temporary += Letters[QRandomGenerator::global()->bounded(int(Letters.size()))];
    return temporary;
}

} // namespace fw
