#pragma once
// The RTL's basic type names, so that code reads as designed.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <cstdint>

using String = QString;
using TBytes = QByteArray;
using Integer = std::int32_t;
using Cardinal = std::uint32_t;
using Int64 = std::int64_t;
using UInt64 = std::uint64_t;
using Byte = std::uint8_t;
using Word = std::uint16_t;
using ShortInt = std::int8_t;
using SmallInt = std::int16_t;

// The RTL's comparison result: -1, 0 or 1.
using TValueRelationship = int;
inline constexpr TValueRelationship LessThanValue = -1;
inline constexpr TValueRelationship EqualsValue = 0;
inline constexpr TValueRelationship GreaterThanValue = 1;

// u"..."_s builds a QString from a UTF-16 literal without conversion.
using namespace Qt::StringLiterals;
