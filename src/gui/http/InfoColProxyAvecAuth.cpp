/*
 * Keeps the proxy names in a list and gives the grid a table whose rows hold only indexes into it.
 * Drawing and selection both go from a row to its table line, then through that index to the name,
 * so the names and the table must be replaced together.
 */
#include "gui/http/InfoColProxyAvecAuth.h"

#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/NorvikListe.h"

#include <algorithm>

TInfoColProxyAvecAuth::TInfoColProxyAvecAuth(TZvSkinListe* AListe, Integer ALargeur) : FListeProxies(AListe) {
  const String Titre = InfoColProxyAvecAuth_RS_Titre.Chaine();
  CreateTitre(AListe, {}, u"Proxy"_s, Titre, Titre, ALargeur, String(), true, nullptr);
  SetTabProxiesAvecInfoAuth({});
}

void TInfoColProxyAvecAuth::SetTabProxiesAvecInfoAuth(const QStringList& AProxies) {
  // Detached first, because the assignment below replaces the table the list's rows come from; it
  // is attached again once the new rows are validated and counted.
  FListeProxies->SetInterfaceur({});
  FProxies = AProxies;
  FTable = TPossede<TTableLignesTextes>(Creer<TTableLignesTextes>());
  for (Integer Rang = 0; Rang < FProxies.size(); ++Rang)
    FTable->Ajouter(TLigneTextes{Cardinal(Rang), 0, true});
  FTable->ValiderModifications();
  FListeProxies->SetNombreLignes(FTable->GetNombreLignesTriees());
  FListeProxies->SetInterfaceur(FTable->GetInterfaceur());
}

String TInfoColProxyAvecAuth::GetProxyALaLigne(Integer ALigne) const {
  if (ALigne < 0 || ALigne >= FProxies.size()) return String();
  // Display rows count from 0 here but from 1 in the table: row 0 asks for rank 1.
  const TLigneTextes* const Ligne = FTable->Article(FTable->GetNumeroAuRang(ALigne + 1), TypeArticleAbsent::abNil);
  return Ligne ? FProxies.value(Integer(Ligne->Rang)) : String();
}

QStringList TInfoColProxyAvecAuth::GetProxiesSelectionnes() const {
  QList<Cardinal> Rangs = FListeProxies->GetListe()->GetLignesSelectionnees();
  // Sorted to give display order whatever order the grid returns: rows 3 and 1 become 1 and 3,
  // read as 0 and 2.
  std::ranges::sort(Rangs);
  QStringList Proxies;
  for (const Cardinal Rang : Rangs)
    if (const String Proxy = GetProxyALaLigne(Integer(Rang) - 1); !Proxy.isEmpty()) Proxies.append(Proxy);
  return Proxies;
}

bool TInfoColProxyAvecAuth::GetInfosCell(Cardinal ANumero, TListKivDrawState&, TypeInfosCell& AInfosCell) {
  const TLigneTextes* const Ligne = FTable->Article(ANumero, TypeArticleAbsent::abNil);
  if (!Ligne) return false;
  // Drawn as text: a proxy's name is never markup.
  AInfosCell.CreateStd(FProxies.value(Integer(Ligne->Rang)), TAlignment::taLeftJustify, String());
  return true;
}
