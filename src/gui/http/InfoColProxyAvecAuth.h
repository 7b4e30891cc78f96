#pragma once
// The one column of the list of proxies whose credentials are stored: it holds their names, shows them one
// per row in the order given, and names the proxy at a row and those of the selected rows. The list's grid
// owns it; its rows are this column's table, so the list's owner drops the list's interfaceur before the
// list goes. Main thread only.

#include "listes/listes/composant/ZvInfoColonneClientGraphique.h"
#include "gui/securite/ListeTextes.h"

#include <QStringList>

inline constexpr TChaineRessource InfoColProxyAvecAuth_RS_Titre{u"Serveurs proxy avec authentifiants",
                                                                u"InfoColProxyAvecAuth_RS_Titre"};

class TInfoColProxyAvecAuth final : public TZvInfoColonneClientGraphique {
  NORVIK_CLASSE(TInfoColProxyAvecAuth, TZvInfoColonneClientGraphique);

public:
  // The column "Proxy" on AListe, ALargeur pixels wide at 96 DPI, without rows.
  TInfoColProxyAvecAuth(TZvSkinListe* AListe, Integer ALargeur);

  void SetTabProxiesAvecInfoAuth(const QStringList& AProxies);
  const QStringList& GetTabProxiesAvecInfoAuth() const { return FProxies; }
  // The proxy shown at that display row (from 0); empty beyond the rows.
  String GetProxyALaLigne(Integer ALigne) const;
  // In display order.
  QStringList GetProxiesSelectionnes() const;

  bool GetInfosCell(Cardinal ANumero, TListKivDrawState& AState, TypeInfosCell& AInfosCell) override;

protected:
  ~TInfoColProxyAvecAuth() override = default;

private:
  TZvSkinListe* FListeProxies;
  QStringList FProxies;
  TPossede<TTableLignesTextes> FTable;
};
