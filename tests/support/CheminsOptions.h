#pragma once
// Helpers of the tests of the option records.

#include "objets/metainfo/ChampsRTTI.h"
#include "objets/metainfo/InfoTypes.h"
#include "objets/metainfo/OptionsDynamiques.h"

#include <gtest/gtest.h>

#include <QList>
#include <QPair>
#include <QString>

// Every option path under ATypeInfo with its description, in declaration order; fails on a leaf field without
// DeclOption or a nested record carrying one, since the option wrappers would miss the first and bind the
// second wrongly.
inline void CollecterOptions(PTypeInfo ATypeInfo, const QString& APrefixe, QList<QPair<QString, QString>>& AOptions) {
  for (const TChampType& Champ : ATypeInfo->Champs) {
    const QString Chemin = APrefixe + QString::fromUtf8(Champ.Nom);
    if (KindDe(Champ.Type) == TTypeKind::tkRecord) {
      EXPECT_EQ(Champ.Option, nullptr) << qPrintable(Chemin);
      CollecterOptions(Champ.Type, Chemin + u'.', AOptions);
    } else {
      ASSERT_NE(Champ.Option, nullptr) << qPrintable(Chemin);
      EXPECT_FALSE(Champ.Option->Description().isEmpty()) << qPrintable(Chemin);
      AOptions.append({Chemin, Champ.Option->Description()});
    }
  }
}

// The text of every field of a record of type ATypeInfo, for comparing records that have no operator==.
inline QStringList ContenuDe(PTypeInfo ATypeInfo, const void* AEnregistrement) {
  return CreerInfosChamps(ATypeInfo, true)->StrContenuSimple(AEnregistrement, TypeModeFiltreChamps::mfRaw);
}
