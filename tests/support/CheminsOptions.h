#pragma once
// Helpers of the tests of the option records.

#include "objets/metainfo/ChampsRTTI.h"
#include "objets/metainfo/InfoTypes.h"
#include "objets/options/OptionsDynamiques.h"

#include <gtest/gtest.h>

#include <QList>
#include <QPair>
#include <QString>

// Every option path under ATypeInfo with its description, in declaration order; fails on a leaf field without
// DeclOption or a nested record carrying one, since the option wrappers would miss the first and bind the
// second wrongly.
inline void CollecterOptions(PTypeInfo ATypeInfo, const QString& APrefixe, QList<QPair<QString, QString>>& AOptions) {
  for (const TChampType& LChamp : ATypeInfo->Champs) {
    const QString LChemin = APrefixe + QString::fromUtf8(LChamp.Nom);
    if (KindDe(LChamp.Type) == TTypeKind::tkRecord) {
      EXPECT_EQ(LChamp.Option, nullptr) << qPrintable(LChemin);
      CollecterOptions(LChamp.Type, LChemin + u'.', AOptions);
    } else {
      ASSERT_NE(LChamp.Option, nullptr) << qPrintable(LChemin);
      EXPECT_FALSE(LChamp.Option->Description().isEmpty()) << qPrintable(LChemin);
      AOptions.append({LChemin, LChamp.Option->Description()});
    }
  }
}

// The text of every field of a record of type ATypeInfo, for comparing records that have no operator==.
inline QStringList ContenuDe(PTypeInfo ATypeInfo, const void* AEnregistrement) {
  return CreerInfosChamps(ATypeInfo, true)->StrContenuSimple(AEnregistrement, TypeModeFiltreChamps::mfRaw);
}
