#pragma once
// Text dumps compared with the expected files kept beside the tests; while NORVIK_RAFRAICHIR_DISPOSITIONS is
// set the file is rewritten instead (scripts/rafraichir-dispositions-html), and the git diff is read.

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

inline void ComparerAuFichierAttendu(const QString& AChemin, const QString& AObtenu) {
  QFile Fichier(AChemin);
  if (qEnvironmentVariableIsSet("NORVIK_RAFRAICHIR_DISPOSITIONS")) {
    ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Fichier.write(AObtenu.toUtf8());
    return;
  }
  ASSERT_TRUE(Fichier.open(QIODevice::ReadOnly)) << AChemin.toStdString();
  EXPECT_EQ(AObtenu, QString::fromUtf8(Fichier.readAll()));
}
