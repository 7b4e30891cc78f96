/*
 * Builds lists of field names and article texts from a collection, and stores the same lists as
 * escaped text in the debugger evaluation buffer. The list builders accept a null collection; the
 * two storing methods return 0 for one, and otherwise reuse the list builders and return the
 * evaluation number.
 */
#include "objets/collections/DbgXi.h"

#include "noyau/texte/Chaine.h"
#include "noyau/conteneurs/TamponEvaluationsDebogueur.h"
#include "objets/metainfo/ChampsRTTI.h"
#include "objets/collections/IndexXi.h"

namespace {

String Joindre(const QStringList& ATextes) { return JoindreChainesEchappees(ATextes, u';', u'\\'); }

}  // namespace

// The number column comes first even for a null collection or one without field information, so
// the result has at least one entry.
QStringList TDbgXi::NomsChamps(const TCustomXi* AXi) {
  QStringList Noms{u"Numero @0 : tkInteger"_s};
  if (const TInfosChamps* Champs = AXi ? AXi->GetInfosChamps() : nullptr)
    Noms += Champs->NomsChamps(TypeModeFiltreChamps::mfStd);
  return Noms;
}

QList<QList<TValueAffichable>> TDbgXi::ValeursArticles(const TCustomXi* AXi, std::span<const Cardinal> ANumeros) {
  QList<QList<TValueAffichable>> Valeurs;
  if (!AXi) return Valeurs;
  const TInfosChamps* Champs = AXi->GetInfosChamps();
  for (const Cardinal Numero : ANumeros) {
    QList<TValueAffichable> Ligne{{QString::number(Numero), QVariant::fromValue(Numero)}};
    // A null content means that no article has this number; placeholders with an empty QVariant
    // take the place of the field values.
    if (const void* Contenu = AXi->ContenuNumero(Numero))
      Ligne += Champs->GetValuesAffichables(Contenu, TypeModeFiltreChamps::mfStd);
    else
      for (const String& Texte : Champs->ContenuInexistant(TypeModeFiltreChamps::mfStd))
        Ligne.append({Texte, QVariant()});
    Valeurs.append(Ligne);
  }
  return Valeurs;
}

QList<QStringList> TDbgXi::TextesArticles(const TCustomXi* AXi, std::span<const Cardinal> ANumeros) {
  QList<QStringList> Textes;
  if (!AXi) return Textes;
  const TInfosChamps* Champs = AXi->GetInfosChamps();
  for (const Cardinal Numero : ANumeros) {
    QStringList Ligne{QString::number(Numero)};
    const void* Contenu = AXi->ContenuNumero(Numero);
    Ligne += Contenu ? Champs->StrContenuSimple(Contenu, TypeModeFiltreChamps::mfStd)
                     : Champs->ContenuInexistant(TypeModeFiltreChamps::mfStd);
    Textes.append(Ligne);
  }
  return Textes;
}

Integer TDbgXi::EvaluerNomsChamps(const TCustomXi* AXi) {
  return AXi ? TTamponEvaluationsDebogueur::AjouterEvaluation(Joindre(NomsChamps(AXi))) : 0;
}

Integer TDbgXi::EvaluerArticles(const TCustomXi* AXi, TIndexXi* AIndex, Integer APremiere, Integer ANombre) {
  if (!AXi) return 0;
  TIndexXi* Index = AIndex ? AIndex : AXi->IndexCreation();
  QStringList Lignes;
  try {
    // With APremiere 3 and ANombre 2 this reads positions 3 and 4.
    for (Integer Position = APremiere; Position < APremiere + ANombre; ++Position) {
      const Cardinal Numero = Index->NumeroEnPosition(Position);
      // The index answers 0 outside its range, so a count larger than what remains simply ends the
      // dump early.
      if (Numero == 0) break;
      // A span of one number gives exactly one row, which is why first() has an element to return.
      Lignes.append(Joindre(TextesArticles(AXi, std::span<const Cardinal>(&Numero, 1)).first()));
    }
  } catch (const Exception&) {
    // A dump for the debugger: what was gathered is still worth showing.
  }
  return TTamponEvaluationsDebogueur::AjouterEvaluation(Lignes.join(u'\n'));
}
