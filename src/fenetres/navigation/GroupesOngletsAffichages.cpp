/*
 * Runs the navigation tree. Ajouter links an object to its collection and hands it the shared
 * dictionaries, which child collections borrow from their owner. Update works out access and
 * visibility from the leaves up, then refreshes the counters and replaces a current object that
 * can no longer show. ActiverObjetAffichage changes the current objects in two passes, first
 * asking, then switching. Colours and pictures of tabs and displays are looked up on demand, the
 * colours mostly through the work group above them.
 */
#include "fenetres/navigation/GroupesOngletsAffichages.h"

#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/PolicesGui.h"
#include "graphisme/images/ChargementImages.h"
#include "graphisme/images/ZvGestionPngImage.h"
#include "graphisme/images/ZvWicImage.h"
#include "controles/menus/ZvPopupMenu.h"
#include "objets/options/OptionsLibrairies.h"
#include "plateforme/MessagesRtl.h"

#include <algorithm>

// TCollectionAffichage

TCollectionAffichage::TCollectionAffichage(TObjetAffichage* AOwner)
    : FDictionnaireObjets(new TDictionnaireObjetParClasse(true)),
      FExtensions(new TDictionnaireExtensions()),
      FProprietaireDictionnaires(true),
      FOwner(AOwner) {}

// Freeing the objects also frees their child collections. Those set by DefinirCollectionFille
// borrow the dictionaries, so their own LibererDictionnaires returns at once and nothing is freed
// twice.
TCollectionAffichage::~TCollectionAffichage() {
  LibererDictionnaires();
  for (TObjetAffichage* const Objet : FList)
    Objet->Free();
}

// The ownership flag drops with the first release, so a second call does nothing. The pointers are
// not cleared: the caller replaces them or is being destroyed.
void TCollectionAffichage::LibererDictionnaires() {
  if (!FProprietaireDictionnaires) return;
  FDictionnaireObjets->Free();
  FExtensions->Free();
  FProprietaireDictionnaires = false;
}

void TCollectionAffichage::LeverConversionInvalide() { throw EInvalidCast(SInvalidCast); }

void TCollectionAffichage::AffecterDictionnaires(TDictionnaireObjetParClasse* ADictionnaireObjets,
                                                 TDictionnaireExtensions* AExtensions) {
  // Objects already in the list keep the pointers that Ajouter copied into them, so the
  // dictionaries must be assigned before the collection is filled.
  LibererDictionnaires();
  FDictionnaireObjets = ADictionnaireObjets;
  FExtensions = AExtensions;
}

Integer TCollectionAffichage::Ajouter(TObjetAffichage* AObjetAffichage) {
  // The test comes before any link is made, so a refused object keeps its former collection and
  // dictionaries. "Stock" is refused when "STOCK" is present.
  if (GetItemFromID(AObjetAffichage->FIdentifiant)) return -1;
  FList.push_back(AObjetAffichage);
  AObjetAffichage->FCollection = this;
  AObjetAffichage->FDictionnaireObjets = FDictionnaireObjets;
  AObjetAffichage->FExtensions = FExtensions;
  return Nombre() - 1;
}

TObjetAffichage* TCollectionAffichage::Items(Integer APosition) const {
  return APosition >= 0 && APosition < Nombre() ? FList[size_t(APosition)] : nullptr;
}

TObjetAffichage* TCollectionAffichage::GetItemFromID(const String& AID) const {
  const auto Trouve = std::find_if(FList.begin(), FList.end(), [&](const TObjetAffichage* AObjet) {
    return AObjet->FIdentifiant.compare(AID, Qt::CaseInsensitive) == 0;
  });
  return Trouve == FList.end() ? nullptr : *Trouve;
}

Integer TCollectionAffichage::IndexOf(const TObjetAffichage* AObjet) const {
  const auto Trouve = std::find(FList.begin(), FList.end(), AObjet);
  return Trouve == FList.end() ? -1 : Integer(Trouve - FList.begin());
}

bool TCollectionAffichage::ADesElementsVisiblesDroitAcces() const {
  return std::any_of(FList.begin(), FList.end(), [](const TObjetAffichage* AObjet) { return AObjet->FAccessible; });
}

bool TCollectionAffichage::ADesElementsVisiblesChecked() const {
  return std::any_of(FList.begin(), FList.end(),
                     [](const TObjetAffichage* AObjet) { return AObjet->EstVisibleCoche(); });
}

// An accessible object with a child collection adds its children's totals and does not count
// itself. One checked leaf beside a group of three accessible leaves, two of them checked, gives
// an access count of 4 and a checked count of 3. The child counters of an inaccessible object are
// not recomputed.
void TCollectionAffichage::UpdateCounters() {
  FCheckedCnt = 0;
  FAccessCount = 0;
  for (const TObjetAffichage* const Objet : FList) {
    if (!Objet->FAccessible) continue;
    if (Objet->FCollectionFille) {
      Objet->FCollectionFille->UpdateCounters();
      FCheckedCnt += Objet->FCollectionFille->FCheckedCnt;
      FAccessCount += Objet->FCollectionFille->FAccessCount;
    } else {
      ++FAccessCount;
      if (Objet->FCoche) ++FCheckedCnt;
    }
  }
}

void TCollectionAffichage::Update(TObject* AContexte, TypeChangementsUpdateCollectionAffichage& AChangements) {
  using enum TypeChangementUpdateCollectionAffichage;
  for (TObjetAffichage* const Objet : FList) {
    // The handler starts from the present state, so one that leaves Acces alone changes neither
    // access nor visibility.
    TypeAccesObjetAffichage Acces{Objet->FAccessible, Objet->FVisible};
    // Copies, because OnUpdate may change the labels through the object's setters; they are
    // compared after it.
    const String Libelle = Objet->FLibelle, Secondaire = Objet->FLibelleSecondaire, Aide = Objet->FAide;
    bool Force = false;
    if (Objet->OnUpdate) {
      Objet->OnUpdate(AContexte, Objet, Acces);
      // Tested after the handler, so the labels it sets are kept while its answer on access and
      // visibility is replaced.
      if (OptionsLibrairies().AffichagesToujoursVisibles) {
        Acces = {true, true};
        Force = true;
      }
    }
    if (Libelle != Objet->FLibelle || Secondaire != Objet->FLibelleSecondaire || Aide != Objet->FAide)
      AChangements.Include(CUCA_Libelles);
    TCollectionAffichage* const Enfants = Objet->FCollectionFille;
    // Children are updated before the object's own state is compared, since a parent keeps its
    // access only if at least one child is accessible. Under a parent just refused or hidden they
    // are left as they were.
    if (Enfants && Acces.Accessible && Acces.Visible && Enfants->Nombre() > 0) {
      // A fresh set for each child collection: its own Update then refreshes counters and current
      // object only for changes below it, not for those already found among its parent's siblings.
      TypeChangementsUpdateCollectionAffichage ChangementsEnfants;
      Enfants->Update(AContexte, ChangementsEnfants);
      Acces.Accessible = Enfants->ADesElementsVisiblesDroitAcces();
      AChangements = AChangements + ChangementsEnfants;
    }
    if (Force || Acces.Accessible != Objet->FAccessible || Acces.Visible != Objet->FVisible) {
      AChangements.Include(CUCA_Structure);
      Objet->FAccessible = Acces.Accessible;
      Objet->FVisible = Acces.Visible;
      if (Force) Objet->SetCoche(true);
    }
  }
  // The counters and the current object depend on access and visibility, so a change of labels
  // alone ends here.
  if (!AChangements.Contient(CUCA_Structure)) return;
  UpdateCounters();
  // The replacement is sought in this collection only; without one the current object stays. It is
  // set directly, with no OnChanging, OnQuitter or OnChange.
  if (FObjetAffichageCourant && (!FObjetAffichageCourant->EstVisibleCoche() || !FObjetAffichageCourant->FVisible))
    if (TObjetAffichage* const Remplacant = FObjetAffichageCourant->ChercherRemplacant(true))
      FObjetAffichageCourant = Remplacant;
}

// TObjetAffichage

TObjetAffichage::TObjetAffichage(TCollectionAffichage* ACollection, const String& AIdentifiant)
    : TObjetInterfacable(false), FIdentifiant(AIdentifiant) {
  if (ACollection) ACollection->Ajouter(this);
}

TObjetAffichage::~TObjetAffichage() {
  if (FCollectionFille) FCollectionFille->Free();
}

// FVisible is not part of the answer, so callers that need it test it too. An accessible but
// unchecked object still passes when FAffiche is set or when its mode is one of the two that
// ignore the check.
bool TObjetAffichage::EstVisibleCoche() const {
  return FAccessible &&
         (FMode == TypeTreeMode::tmShowAll || FMode == TypeTreeMode::tmChangeSettings || FCoche || FAffiche);
}

bool TObjetAffichage::EstCourant() const { return FCollection && FCollection->GetObjetAffichageCourant() == this; }

Integer TObjetAffichage::Position() const { return FCollection ? FCollection->IndexOf(this) : -1; }

TObjetAffichage* TObjetAffichage::Parent() const { return FCollection ? FCollection->GetOwner() : nullptr; }

// Either choice ends the temporary display set by SetAffiche, on the ancestors as well.
void TObjetAffichage::SetCoche(bool ABool) {
  FCoche = ABool;
  SetAffiche(false);
}

void TObjetAffichage::SetAffiche(bool ABool) {
  // Worked out once from this object, before the loop overwrites FAffiche, then given to the
  // ancestors too. A first SetAffiche(true) marks the branch as newly shown; a second one removes
  // the mark.
  const bool Nouveau = ABool && ABool != FAffiche;
  for (TObjetAffichage* Objet = this; Objet; Objet = Objet->Parent()) {
    Objet->FNouvellementAffiche = Nouveau;
    Objet->FAffiche = ABool;
  }
}

// With ASansCoche only the access counts at each level; otherwise the check, the mode and FAffiche
// count as well. FVisible is required in both cases, from the object up to the root.
bool TObjetAffichage::EstAccessibleRecursif(bool ASansCoche) const {
  for (const TObjetAffichage* Objet = this; Objet; Objet = Objet->Parent()) {
    if (!Objet->FVisible) return false;
    if (ASansCoche ? !Objet->FAccessible : !Objet->EstVisibleCoche()) return false;
  }
  return true;
}

// Returns the first suitable object in list order, not the nearest one. Unless held to its level,
// the search climbs: siblings first if the parent can be reached, then the parent's siblings, and
// so on to the root. The parent itself is never the answer, as each call leaves out its own
// object.
TObjetAffichage* TObjetAffichage::ChercherRemplacant(bool AMemeNiveau) const {
  auto ChercherDansCollection = [this]() -> TObjetAffichage* {
    if (!FCollection) return nullptr;
    for (Integer I = 0; I < FCollection->Nombre(); ++I) {
      TObjetAffichage* const Objet = FCollection->Items(I);
      if (Objet != this && Objet->FVisible && Objet->EstVisibleCoche()) return Objet;
    }
    return nullptr;
  };
  TObjetAffichage* const LParent = Parent();
  if (AMemeNiveau || !LParent) return ChercherDansCollection();
  if (LParent->EstAccessibleRecursif(false))
    if (TObjetAffichage* const Remplacant = ChercherDansCollection()) return Remplacant;
  return LParent->ChercherRemplacant(false);
}

// The object's dictionaries come from Ajouter, so it must already be in a collection; before that
// it would pass on null pointers. The collection's own dictionaries are freed in the exchange.
void TObjetAffichage::DefinirCollectionFille(TCollectionAffichage* ACollection) {
  FCollectionFille = ACollection;
  ACollection->AffecterDictionnaires(FDictionnaireObjets, FExtensions);
}

bool ActiverObjetAffichage(TObjetAffichage* AObjet, bool AAvecAncetres, bool ADepuisInterface) {
  std::vector<TObjetAffichage*> Liste;
  std::vector<TObjetAffichage*> Descendants;
  // Follows the current objects below AObjet, as they become active along with it.
  for (TCollectionAffichage* Enfants = AObjet->GetCollectionFille(); Enfants && Enfants->GetObjetAffichageCourant();
       Enfants = Enfants->GetObjetAffichageCourant()->GetCollectionFille())
    Descendants.push_back(Enfants->GetObjetAffichageCourant());
  // Liste runs from the deepest object to the root and is read backwards. For a tab T of group G
  // whose current display is D, it holds D, T, G and is handled as G, T, D.
  Liste.assign(Descendants.rbegin(), Descendants.rend());
  Liste.push_back(AObjet);
  if (AAvecAncetres)
    for (TObjetAffichage* Ancetre = AObjet->Parent(); Ancetre; Ancetre = Ancetre->Parent())
      Liste.push_back(Ancetre);

  // All the handlers are asked before anything is switched, so a refusal at any depth leaves every
  // current object in place.
  for (auto Objet = Liste.rbegin(); Objet != Liste.rend(); ++Objet) {
    bool Accepter = true;
    if ((*Objet)->OnChanging) (*Objet)->OnChanging(*Objet, ADepuisInterface, Accepter);
    if (!Accepter) return false;
  }
  // Tells the object being left, then the chain of current objects under it, from the top down.
  auto Quitter = [ADepuisInterface](TObjetAffichage* ACourant) {
    for (TObjetAffichage* Objet = ACourant; Objet;) {
      if (Objet->OnQuitter) Objet->OnQuitter(Objet, ADepuisInterface);
      TCollectionAffichage* const Enfants = Objet->GetCollectionFille();
      Objet = Enfants ? Enfants->GetObjetAffichageCourant() : nullptr;
    }
  };
  for (auto Objet = Liste.rbegin(); Objet != Liste.rend(); ++Objet) {
    TCollectionAffichage* const Collection = (*Objet)->GetCollection();
    if (!Collection) continue;
    // OnQuitter runs while the collection still names the old current object; OnChange runs once
    // the new one is in place.
    if (TObjetAffichage* const Courant = Collection->GetObjetAffichageCourant()) Quitter(Courant);
    Collection->SetObjetAffichageCourant(*Objet);
    // The last argument is true for AObjet alone, so a handler can tell the target from the
    // ancestors and descendants switched with it.
    if ((*Objet)->OnChange) (*Objet)->OnChange(*Objet, ADepuisInterface, *Objet == AObjet);
  }
  return true;
}

// The kinds

TOnglet* TOnglets::GetOngletCourant() const { return CourantType<TOnglet>(); }

// Only records the choice; the handlers are called by ActiverObjetAffichage.
void TOnglets::SetOngletCourant(TOnglet* AOnglet) { SetObjetAffichageCourant(AOnglet); }

void TGroupesDeTravail::SetHauteurPolice(Integer AHauteur) {
  FHauteurPolice = AHauteur;
  SetNiveauTaillePolice(GetNiveauSelonTaillePolice(AHauteur, TypeFontName::fontDefault));
}

TGroupeDeTravail* TGroupesDeTravail::GetGroupeDeTravailCourant() const { return CourantType<TGroupeDeTravail>(); }

void TGroupesDeTravail::SetGroupeDeTravailCourant(TGroupeDeTravail* AGroupe) { SetObjetAffichageCourant(AGroupe); }

TGroupeDeTravail::TGroupeDeTravail(TCollectionAffichage* ACollection, const String& AIdentifiant,
                                   const TJeuxCouleurs& AJeuCouleurs)
    : TObjetAffichage(ACollection, AIdentifiant), FJeuCouleurs(AJeuCouleurs) {
  // The base constructor has already added the group to ACollection, so the new tabs receive the
  // dictionaries of the whole tree.
  DefinirCollectionFille(new TOnglets(this));
}

// Looks only at the direct owner of the collection, whereas TAffichage climbs through all its
// ancestors.
TGroupeDeTravail* TOnglet::GetGroupeDeTravail() const {
  return GetCollection() ? dynamic_cast<TGroupeDeTravail*>(GetCollection()->GetOwner()) : nullptr;
}

TColor TOnglet::GetCouleurFonce() const {
  const TGroupeDeTravail* const Groupe = GetGroupeDeTravail();
  return Groupe ? Groupe->GetJeuCouleurs().Fonce : 0;
}

TColor TOnglet::GetCouleurClaire() const {
  const TGroupeDeTravail* const Groupe = GetGroupeDeTravail();
  return Groupe ? Groupe->GetJeuCouleurs().Claire : TObjetAffichage::GetCouleurClaire();
}

TColor TOnglet::GetCouleurFonceSelection() const {
  const TGroupeDeTravail* const Groupe = GetGroupeDeTravail();
  return Groupe ? Groupe->GetJeuCouleurs().Fonce : TObjetAffichage::GetCouleurFonceSelection();
}

TColor TOnglet::GetCouleurClaireSelection() const {
  const TGroupeDeTravail* const Groupe = GetGroupeDeTravail();
  // Without a group the fallback is the base class's dark selection colour, not its light one.
  return Groupe ? Groupe->GetJeuCouleurs().Claire : CouleurHtml(0x0175E4);
}

TGroupeDeTravail* TAffichage::GetGroupeDeTravail() const {
  for (TObjetAffichage* Ancetre = Parent(); Ancetre; Ancetre = Ancetre->Parent())
    if (auto* const Groupe = dynamic_cast<TGroupeDeTravail*>(Ancetre)) return Groupe;
  return nullptr;
}

TColor TAffichage::GetCouleurFonce() const {
  const TGroupeDeTravail* const Groupe = GetGroupeDeTravail();
  return Groupe ? Groupe->GetCouleurFonce() : 0;
}

const TBitmap* TAffichage::GetImage() {
  // Once made, the picture is kept: a resource name or glyph set later has no effect on it. When
  // there is neither, nothing is kept and the next call tries again.
  if (FImage) return FImage.get();
  if (!FNomRessourcePng.isEmpty()) {
    TZvPngImage Bande, Etat;
    try {
      Bande.LoadFromResourceNameNoDPI(FNomRessourcePng);
    } catch (const Exception&) {
      // A resource that fails to load gets a substitute picture, so the steps below run in both
      // cases.
      TGestionPngImage::GenericPngLoadFromRessError(&Bande, 16);
    }
    TGestionPngImage::CopierGraphicEtatDepuisGraphicComplet(Etat, Bande, 0, 6);
    // The side comes from the height alone and the width is forced to it. A state 16 high gives a
    // 24 by 24 picture on a screen at 150 %.
    const Integer Cote = AdapterDPIEcran(Etat.Height());
    RedimensionnerGraphique(Etat, Cote, Cote);
    FImage = std::make_unique<TBitmap>(Cote, Cote);
    Etat.InitTransparentBitmap(*FImage, clMenu);
  } else if (GetInfoChar().Initialized()) {
    FImage = InfoCharVersBitmapMenu(GetInfoChar());
  }
  return FImage.get();
}
