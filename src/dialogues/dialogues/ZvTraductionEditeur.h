#pragma once
// Dialog boxes described by a resource of the program: a JSON object giving an HTML body, a title, the kind
// of box and its buttons. The help of a window is the resource named by the window's help identifier
// (src/dialogues/ressources/html); a window whose help has no resource simply shows nothing. Main thread only.

#include "fenetres/fenetres/ZvSkinPanel.h"

#include "noyau/interfaces/I_MonsieurFiche.h"
#include "noyau/modele/ObjetInterfacable.h"

class TZvCustomBoiteDeDialogue;
class TZvHTMLViewer;

// The kinds of box a resource may ask for.
enum class TypeBoiteTraduction : Byte { btAucune, btGenerale, btInformation, btConfirmation, btAideFiche };

class TZvTraductionEditeur final : public TZvCustomSkinPanel {
  NORVIK_CLASSE(TZvTraductionEditeur, TZvCustomSkinPanel);

  // Layout width by default, at 96 DPI.
  static constexpr Integer LargeurParDefaut = 800;
  // The box's content is never taller, at 96 DPI.
  static constexpr Integer HauteurMax = 768;

  explicit TZvTraductionEditeur(TComponent* AOwner);

  // Reads the resource ":/html/<ANomRessource>" and builds its box around the viewer; nothing for an
  // empty text or an unknown kind. EResNotFound without such resource.
  void Charger(const String& ANomRessource);

  Byte GetGenre() const { return FGenre; }
  const String& GetNomRessource() const { return FNomRessource; }
  // Nil until a box was built.
  TZvCustomBoiteDeDialogue* GetBoite() const { return FBoite; }
  TZvHTMLViewer* GetViewer() const { return FViewer; }

protected:
  // The box goes first, then the viewer it showed.
  ~TZvTraductionEditeur() override;

private:
  Byte FGenre = Byte(TypeBoiteTraduction::btAideFiche);
  TZvHTMLViewer* FViewer = nullptr;
  TZvCustomBoiteDeDialogue* FBoite = nullptr;
  String FNomRessource;
};

// The help service of the windows.
class TMonsieurFiche final : public TImplemente<TObjetInterfacable, IMonsieurFiche> {
  NORVIK_CLASSE(TMonsieurFiche, TObjetInterfacable);

  TMonsieurFiche() : TImplemente(true) {}

  // Never raises: 0 when there is nothing to show.
  Integer AfficherAide(const String& AIdentifiant) override;
  // Empty for an empty resource; EResNotFound without one.
  String GetTitreAide(const String& AIdentifiant) override;

protected:
  ~TMonsieurFiche() override = default;
};
