#pragma once
// Lets GoogleTest print Qt values readably in failure messages. Included in every test through the
// precompiled header.

#include <QByteArray>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& AValeur, std::ostream* AFlux) { *AFlux << '"' << AValeur.toStdString() << '"'; }

inline void PrintTo(const QByteArray& AValeur, std::ostream* AFlux) {
  *AFlux << "octets[" << AValeur.toHex(' ').toStdString() << ']';
}
