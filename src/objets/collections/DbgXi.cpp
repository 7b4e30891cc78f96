#include "objets/collections/DbgXi.h"

#include "noyau/texte/Chaine.h"
#include "noyau/conteneurs/TamponEvaluationsDebogueur.h"
#include "objets/metainfo/ChampsRTTI.h"
#include "objets/collections/IndexXi.h"

namespace {

String Joindre(const QStringList& ATextes) { return JoindreChainesEchappees(ATextes, u';', u'\\'); }

}  // namespace

QStringList TDbgXi::NomsChamps(const TCustomXi* AXi) {
  QStringList noms{u"Numero @0 : tkInteger"_s};
  if (const TInfosChamps* champs = AXi ? AXi->GetInfosChamps() : nullptr)
    noms += champs->NomsChamps(TypeModeFiltreChamps::mfStd);
  return noms;
}

QList<QList<TValueAffichable>> TDbgXi::ValeursArticles(const TCustomXi* AXi, std::span<const Cardinal> ANumeros) {
  QList<QList<TValueAffichable>> valeurs;
  if (!AXi)
    return valeurs;
  const TInfosChamps* champs = AXi->GetInfosChamps();
  for (const Cardinal numero : ANumeros) {
    QList<TValueAffichable> ligne{{QString::number(numero), QVariant::fromValue(numero)}};
    if (const void* contenu = AXi->ContenuNumero(numero))
      ligne += champs->GetValuesAffichables(contenu, TypeModeFiltreChamps::mfStd);
    else
      for (const String& texte : champs->ContenuInexistant(TypeModeFiltreChamps::mfStd))
        ligne.append({texte, QVariant()});
    valeurs.append(ligne);
  }
  return valeurs;
}

QList<QStringList> TDbgXi::TextesArticles(const TCustomXi* AXi, std::span<const Cardinal> ANumeros) {
  QList<QStringList> textes;
  if (!AXi)
    return textes;
  const TInfosChamps* champs = AXi->GetInfosChamps();
  for (const Cardinal numero : ANumeros) {
    QStringList ligne{QString::number(numero)};
    const void* contenu = AXi->ContenuNumero(numero);
    ligne += contenu ? champs->StrContenuSimple(contenu, TypeModeFiltreChamps::mfStd)
                     : champs->ContenuInexistant(TypeModeFiltreChamps::mfStd);
    textes.append(ligne);
  }
  return textes;
}

Integer TDbgXi::EvaluerNomsChamps(const TCustomXi* AXi) {
  return AXi ? TTamponEvaluationsDebogueur::AjouterEvaluation(Joindre(NomsChamps(AXi))) : 0;
}

Integer TDbgXi::EvaluerArticles(const TCustomXi* AXi, TIndexXi* AIndex, Integer APremiere, Integer ANombre) {
  if (!AXi)
    return 0;
  TIndexXi* index = AIndex ? AIndex : AXi->IndexCreation();
  QStringList lignes;
  try {
    for (Integer position = APremiere; position < APremiere + ANombre; ++position) {
      const Cardinal numero = index->NumeroEnPosition(position);
      if (numero == 0)
        break;
      lignes.append(Joindre(TextesArticles(AXi, std::span<const Cardinal>(&numero, 1)).first()));
    }
  } catch (const Exception&) {
    // A dump for the debugger: what was gathered is still worth showing.
  }
  return TTamponEvaluationsDebogueur::AjouterEvaluation(lignes.join(u'\n'));
}
