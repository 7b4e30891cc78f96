/*
 * Holds a tree of named sections with the actions placed in them, and brings a real menu into line
 * with it. FSecteurs and FElements are addressed by number, while FRangSects and FRangElems hold
 * those numbers in display order. Sections must exist before their actions, since
 * AjouterActionMenu answers −1 for an unknown one. MettreAJourMenu then walks the ordered
 * elements, reusing the menu items it can, and links the menu to an action that refreshes its
 * items and separators.
 */
#include "vcl/menus/GestionStructureMenu.h"

#include <algorithm>

TAction_RethinkLines::TAction_RethinkLines(TMenuItem* AMenuItem) : TAction(AMenuItem), FMenuItem(AMenuItem) {
  // Taken from the item before linking, as a linked item shows its action's caption.
  SetCaption(AMenuItem->GetCaption());
  AMenuItem->SetAction(this);
}

bool TAction_RethinkLines::Update() {
  for (Integer I = 0; I < FMenuItem->Count(); ++I)
    if (TAction* const Action = FMenuItem->Items(I)->GetAction()) Action->Update();
  FMenuItem->RethinkLines();
  return true;
}

Integer TStructureMenu::AjouterSecteur(const String& ANom, Integer APere) {
  const Integer Numero = Integer(FSecteurs.size());
  FSecteurs.push_back({ANom, APere, true});
  FLibelles.insert(ANom.toLower(), Numero);
  // Goes after the last section inside the parent, or at the end for a root: with A, B in order, a
  // child of A gives A, child, B.
  auto Position = FRangSects.end();
  if (APere >= 0)
    for (auto Rang = FRangSects.begin(); Rang != FRangSects.end(); ++Rang)
      if (EstDans(*Rang, APere)) Position = Rang + 1;
  FRangSects.insert(Position, Numero);
  return Numero;
}

// Climbs from AB through its parents: a section is inside itself, and −1 is inside none.
bool TStructureMenu::EstDans(Integer AB, Integer AA) const {
  for (Integer Secteur = AB; Secteur >= 0; Secteur = FSecteurs[size_t(Secteur)].pere)
    if (Secteur == AA) return true;
  return false;
}

Integer TStructureMenu::RangSecteur(Integer ASecteur) const {
  return Integer(std::find(FRangSects.begin(), FRangSects.end(), ASecteur) - FRangSects.begin());
}

void TStructureMenu::AjouterSecteurs(const String& AConteneur, const QStringList& ASecteurs) {
  for (const String& Nom : ASecteurs) {
    Integer Conteneur = !FSecteurs.empty() && FSecteurs.back().libelle.compare(AConteneur, Qt::CaseInsensitive) == 0
                            ? Integer(FSecteurs.size()) - 1
                            : Secteur(AConteneur);
    if (Conteneur < 0) Conteneur = AjouterSecteur(AConteneur, -1);
    const Integer Existant = Secteur(Nom);
    if (Existant >= 0) {
      // Only a root is taken into the container; a section that has a parent keeps it.
      if (FSecteurs[size_t(Existant)].pere < 0 && Existant != Conteneur) FSecteurs[size_t(Existant)].pere = Conteneur;
    } else {
      AjouterSecteur(Nom, Conteneur);
    }
  }
}

Integer TStructureMenu::AjouterActionMenu(const String& AConteneur, TAction* AAction,
                                          TypePositionDansSecteur APosition) {
  using enum TypePositionDansSecteur;
  const Integer S = Secteur(AConteneur);
  if (S < 0) return -1;
  const Integer Numero = Integer(FElements.size());
  FElements.push_back({{}, nullptr, AAction, S, APosition});
  size_t Position = FRangElems.size();
  const Integer RangS = RangSecteur(S);
  auto Element = [&](size_t APos) -> const TypeElement& { return FElements[size_t(FRangElems[APos - 1])]; };
  // Steps back over the sections displayed after S, but not over S's own subsections.
  while (Position > 0 && RangSecteur(Element(Position).secteur) > RangS && !EstDans(Element(Position).secteur, S))
    --Position;
  // With a placed aLaSuite and z placed aLaFin in S, a new aLaSuite lands between them, a new
  // auDebut before a, a new aLaFin after z.
  while (Position > 0 && Element(Position).secteur == S &&
         (APosition == auDebut || (APosition == aLaSuite && Element(Position).position == aLaFin)))
    --Position;
  FRangElems.insert(FRangElems.begin() + std::ptrdiff_t(Position), Numero);
  return Numero;
}

void TStructureMenu::SetSeparateur(const String& ASecteur, bool AAvecSeparateur) {
  const Integer S = Secteur(ASecteur);
  if (S >= 0) FSecteurs[size_t(S)].separat = AAvecSeparateur;
}

void TStructureMenu::ViderContenu(const String& AConteneur) {
  const Integer S = Secteur(AConteneur);
  if (S < 0) return;
  std::vector<bool> AVider(FSecteurs.size(), false);
  AVider[size_t(S)] = true;
  for (size_t I = size_t(S) + 1; I < FSecteurs.size(); ++I)
    if (FSecteurs[I].pere >= 0 && AVider[size_t(FSecteurs[I].pere)]) AVider[I] = true;
  std::erase_if(FRangElems, [&](Integer ANumero) {
    TypeElement& Element = FElements[size_t(ANumero)];
    if (!AVider[size_t(Element.secteur)]) return false;
    if (Element.item) Element.item->Free();
    // Blanked rather than erased, so that the numbers of the other elements stay valid.
    Element = {};
    return true;
  });
}

void TStructureMenu::MettreAJourMenu(TMenuItem* ATopMenu, const String& ASecteur) {
  const Integer S = Secteur(ASecteur);
  auto Dedans = [&](Integer ASecteurElement) { return S < 0 || EstDans(ASecteurElement, S); };
  size_t Rang = 0;
  while (Rang < FRangElems.size() && FElements[size_t(FRangElems[Rang])].secteur < S)
    ++Rang;
  Integer I = 0;
  Integer Precedent = -1;
  for (; Rang < FRangElems.size(); ++Rang) {
    TypeElement& Element = FElements[size_t(FRangElems[Rang])];
    if (!Dedans(Element.secteur)) break;
    // Coming back from a subsection to its container draws no line; the very first element counts
    // as entering a section.
    if (Element.secteur != Precedent && !EstDans(Precedent, Element.secteur)) {
      const bool Separateur = FSecteurs[size_t(Element.secteur)].separat;
      if (I >= ATopMenu->Count() || !ATopMenu->Items(I)->IsLine()) {
        if (Separateur) {
          auto* const Ligne = new TMenuItem(ATopMenu);
          Ligne->SetCaption(u"-"_s);
          ATopMenu->Insert(I++, Ligne);
        }
      } else if (Separateur) {
        ++I;
      } else {
        ATopMenu->Items(I)->Free();
      }
    }
    Precedent = Element.secteur;
    const Integer Position = Element.item ? ATopMenu->IndexOf(Element.item) : -1;
    if (Position >= I) {
      // Freed backwards so that the indexes hold: with I = 2 and the item at 5, items 4, 3 and 2
      // go and it lands at 2.
      for (Integer J = Position - 1; J >= I; --J)
        ATopMenu->Items(J)->Free();
    } else {
      // An item that is not in this menu (it may have been freed with another) is not touched: a new one
      // takes its place.
      Element.item = new TMenuItem(ATopMenu);
      if (Element.action) Element.item->SetAction(Element.action);
      ATopMenu->Insert(I, Element.item);
    }
    ++I;
  }
  while (ATopMenu->Count() > I)
    ATopMenu->Items(ATopMenu->Count() - 1)->Free();
  if (auto* const Ancienne = dynamic_cast<TAction_RethinkLines*>(ATopMenu->GetAction())) Ancienne->Free();
  // Links itself to the menu in its constructor and is owned by it, so no pointer is kept.
  new TAction_RethinkLines(ATopMenu);
}
