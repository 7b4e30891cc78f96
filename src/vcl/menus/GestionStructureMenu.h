#pragma once
// Menus described as named sectors, possibly nested, each holding actions first, in order or last, and
// built again from that description with a separator before each sector that asks for one. The actions
// that keep such menus tidy when they show live here too. Main thread only.

#include "vcl/menus/Menus.h"

#include <QHash>

enum class TypePositionDansSecteur : Byte { auDebut, aLaSuite, aLaFin };

// Put on a built menu item: updating it updates every child item's action, then hides the separators that
// separate nothing. Executing it does nothing.
class TAction_RethinkLines final : public TAction {
  NORVIK_CLASSE(TAction_RethinkLines, TAction);

  // Owned by AMenuItem, takes its caption and becomes its action.
  explicit TAction_RethinkLines(TMenuItem* AMenuItem);
  bool Execute() override { return true; }
  bool Update() override;

private:
  TMenuItem* FMenuItem;
};

class TStructureMenu final : public TObject {
  NORVIK_CLASSE(TStructureMenu, TObject);

  TStructureMenu() = default;

  // Each sector inside AConteneur, which is created as a root when it does not exist.
  void AjouterSecteurs(const String& AConteneur, const QStringList& ASecteurs);
  // The element's number; −1, nothing changed, when no sector has that name. Within a sector: the auDebut
  // elements first (the last added first), then the aLaSuite ones, then the aLaFin ones, in order.
  Integer AjouterActionMenu(const String& AConteneur, TAction* AAction, TypePositionDansSecteur APosition);
  // No effect for an unknown sector.
  void SetSeparateur(const String& ASecteur, bool AAvecSeparateur);
  // The elements of the sector and of the sectors under it leave the structure; their items are freed.
  void ViderContenu(const String& AConteneur);
  // The items of ATopMenu built from the elements inside ASecteur (all of them for an unknown name).
  void MettreAJourMenu(TMenuItem* ATopMenu, const String& ASecteur);

protected:
  ~TStructureMenu() override = default;

private:
  struct TypeSecteur {
    String libelle;
    Integer pere = -1;
    bool separat = true;
  };
  struct TypeElement {
    String libelle;
    TMenuItem* item = nullptr;
    TAction* action = nullptr;
    Integer secteur = -1;
    TypePositionDansSecteur position = TypePositionDansSecteur::aLaSuite;
  };

  Integer Secteur(const String& ANom) const { return FLibelles.value(ANom.toLower(), -1); }
  Integer AjouterSecteur(const String& ANom, Integer APere);
  // B is A or under it.
  bool EstDans(Integer AB, Integer AA) const;
  Integer RangSecteur(Integer ASecteur) const;

  std::vector<TypeElement> FElements;
  std::vector<TypeSecteur> FSecteurs;
  QHash<String, Integer> FLibelles;
  std::vector<Integer> FRangSects;
  std::vector<Integer> FRangElems;
};
