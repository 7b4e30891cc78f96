#pragma once
// The navigation of the console: a tree of display objects. A collection (TCollectionAffichage) holds
// objects (TObjetAffichage) that may own a collection of their own; each collection has one current object,
// and making an object current asks every OnChanging handler from the root down first. Update recomputes
// access and visibility through each object's OnUpdate. Work groups, tabs and displays are the three kinds
// the product family uses. Main thread only.

#include "graphisme/fondation/ZvJeuxCouleurs.h"
#include "graphisme/glyphes/ZvPelmFontCombinaisons.h"
#include "vcl/graphiques/Images.h"

#include "noyau/modele/DictionnaireExtensions.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "objets/metainfo/DictionnaireObjetParClasse.h"
#include "plateforme/TypeSet.h"

#include <boost/describe/enum.hpp>

#include <QStringList>

#include <functional>
#include <memory>

enum class TypeTreeMode : Byte { tmApplySettings, tmShowAll, tmChangeSettings };
// CUCA_Structure: an access or a visibility changed; CUCA_Libelles: a label changed.
enum class TypeChangementUpdateCollectionAffichage : Byte { CUCA_Structure, CUCA_Libelles };
BOOST_DESCRIBE_ENUM(TypeChangementUpdateCollectionAffichage, CUCA_Structure, CUCA_Libelles)
using TypeChangementsUpdateCollectionAffichage = TypeSet<TypeChangementUpdateCollectionAffichage>;

struct TypeAccesObjetAffichage {
  bool Accessible = true;
  bool Visible = true;
};

class TObjetAffichage;
using TOnUpdateObjetAffichage =
    std::function<void(TObject* AContexte, TObjetAffichage* AObjet, TypeAccesObjetAffichage& AAcces)>;
using TOnChangeObjetAffichage = std::function<void(TObject* ASender, bool ADepuisInterface, bool AEstCible)>;
using TOnChangingObjetAffichage = std::function<void(TObject* ASender, bool ADepuisInterface, bool& AAccepter)>;
using TOnQuitterObjetAffichage = std::function<void(TObject* ASender, bool ADepuisInterface)>;

class TCollectionAffichage : public TObject {
  NORVIK_CLASSE(TCollectionAffichage, TObject);

  // AOwner: the object the collection belongs to, nil for a root. A root owns new dictionaries.
  explicit TCollectionAffichage(TObjetAffichage* AOwner);

  // The owned dictionaries are freed; the given ones are used without being owned.
  void AffecterDictionnaires(TDictionnaireObjetParClasse* ADictionnaireObjets, TDictionnaireExtensions* AExtensions);
  // −1, the object left to the caller, when its identifier is already there (without regard to case).
  Integer Ajouter(TObjetAffichage* AObjetAffichage);
  // nil out of range.
  TObjetAffichage* Items(Integer APosition) const;
  TObjetAffichage* GetItemFromID(const String& AID) const;
  Integer IndexOf(const TObjetAffichage* AObjet) const;
  Integer Nombre() const { return Integer(FList.size()); }
  bool ADesElementsVisiblesDroitAcces() const;
  bool ADesElementsVisiblesChecked() const;
  void UpdateCounters();
  // Access and visibility of every object computed again; what changed in AChangements.
  void Update(TObject* AContexte, TypeChangementsUpdateCollectionAffichage& AChangements);

  TObjetAffichage* GetOwner() const { return FOwner; }
  Integer GetCheckedCnt() const { return FCheckedCnt; }
  Integer GetAccessCount() const { return FAccessCount; }
  TObjetAffichage* GetObjetAffichageCourant() const { return FObjetAffichageCourant; }
  void SetObjetAffichageCourant(TObjetAffichage* AObjet) { FObjetAffichageCourant = AObjet; }
  TDictionnaireObjetParClasse* Objets() const { return FDictionnaireObjets; }
  TDictionnaireExtensions* Extensions() const { return FExtensions; }
  TypeTreeMode GetModeParametrage() const { return FModeParametrage; }
  void SetModeParametrage(TypeTreeMode AMode) { FModeParametrage = AMode; }

protected:
  ~TCollectionAffichage() override;

  // The typed current object; EInvalidCast when it is of another class.
  template <class T>
  T* CourantType() const {
    if (FObjetAffichageCourant && !dynamic_cast<T*>(FObjetAffichageCourant)) LeverConversionInvalide();
    return static_cast<T*>(FObjetAffichageCourant);
  }

private:
  [[noreturn]] static void LeverConversionInvalide();
  void LibererDictionnaires();

  TDictionnaireObjetParClasse* FDictionnaireObjets = nullptr;
  TDictionnaireExtensions* FExtensions = nullptr;
  bool FProprietaireDictionnaires = false;
  TObjetAffichage* FObjetAffichageCourant = nullptr;
  std::vector<TObjetAffichage*> FList;
  TObjetAffichage* FOwner;
  Integer FCheckedCnt = 0;
  Integer FAccessCount = 0;
  TypeTreeMode FModeParametrage = TypeTreeMode::tmApplySettings;
};

// Owned by its collection, not freed through its interfaces.
class TObjetAffichage : public TObjetInterfacable {
  NORVIK_CLASSE(TObjetAffichage, TObjetInterfacable);

  // Added to ACollection when one is given.
  TObjetAffichage(TCollectionAffichage* ACollection, const String& AIdentifiant);

  TOnUpdateObjetAffichage OnUpdate;
  TOnChangeObjetAffichage OnChange;
  TOnChangingObjetAffichage OnChanging;
  TOnQuitterObjetAffichage OnQuitter;

  virtual TColor GetCouleurFonce() const { return CouleurHtml(0xFF0000); }
  virtual TColor GetCouleurClaire() const { return clBtnFace; }
  virtual TColor GetCouleurFonceSelection() const { return CouleurHtml(0x0175E4); }
  virtual TColor GetCouleurClaireSelection() const { return clBlack; }
  // nullptr: no picture.
  virtual const TBitmap* GetImage() { return nullptr; }

  bool EstVisibleCoche() const;
  bool EstCourant() const;
  Integer Position() const;
  TObjetAffichage* Parent() const;
  void SetCoche(bool ABool);
  // Also copied to every ancestor.
  void SetAffiche(bool ABool);
  bool EstAccessibleRecursif(bool ASansCoche) const;
  TObjetAffichage* ChercherRemplacant(bool AMemeNiveau) const;
  void SetModeParametrage(TypeTreeMode AMode) { FMode = AMode; }
  TypeTreeMode GetModeParametrage() const { return FMode; }
  // The object's children; the collection takes the object's dictionaries without owning them.
  void DefinirCollectionFille(TCollectionAffichage* ACollection);

  TCollectionAffichage* GetCollection() const { return FCollection; }
  TCollectionAffichage* GetCollectionFille() const { return FCollectionFille; }
  QStringList& Chaines() { return FChaines; }
  String GetIdentifiant() const { return FIdentifiant; }
  String GetLibelle() const { return FLibelle; }
  void SetLibelle(const String& AValeur) { FLibelle = AValeur; }
  String GetLibelleSecondaire() const { return FLibelleSecondaire; }
  void SetLibelleSecondaire(const String& AValeur) { FLibelleSecondaire = AValeur; }
  const TypeInfoChar& GetInfoChar() const { return FInfoChar; }
  void SetInfoChar(const TypeInfoChar& AValeur) { FInfoChar = AValeur; }
  String GetAide() const { return FAide; }
  void SetAide(const String& AValeur) { FAide = AValeur; }
  bool GetAccessible() const { return FAccessible; }
  bool GetCoche() const { return FCoche; }
  bool GetAffiche() const { return FAffiche; }
  bool GetNouvellementAffiche() const { return FNouvellementAffiche; }
  bool GetVisible() const { return FVisible; }

protected:
  ~TObjetAffichage() override;

private:
  friend class TCollectionAffichage;

  TDictionnaireObjetParClasse* FDictionnaireObjets = nullptr;
  TDictionnaireExtensions* FExtensions = nullptr;
  QStringList FChaines;
  TCollectionAffichage* FCollection = nullptr;
  String FIdentifiant;
  String FLibelle;
  String FLibelleSecondaire;
  TypeInfoChar FInfoChar;
  String FAide;
  bool FAccessible = true;
  bool FCoche = true;
  bool FAffiche = false;
  bool FNouvellementAffiche = false;
  bool FVisible = true;
  TCollectionAffichage* FCollectionFille = nullptr;
  TypeTreeMode FMode = TypeTreeMode::tmApplySettings;
};

// Makes AObjet current (and its ancestors with AAvecAncetres) after every OnChanging handler from the root
// down accepted; false, nothing changed, at the first refusal.
bool ActiverObjetAffichage(TObjetAffichage* AObjet, bool AAvecAncetres, bool ADepuisInterface);

class TGroupeDeTravail;
class TOnglet;

class TOnglets : public TCollectionAffichage {
  NORVIK_CLASSE(TOnglets, TCollectionAffichage);
  using TCollectionAffichage::TCollectionAffichage;

  TOnglet* GetOngletCourant() const;
  void SetOngletCourant(TOnglet* AOnglet);

protected:
  ~TOnglets() override = default;
};

class TGroupesDeTravail : public TCollectionAffichage {
  NORVIK_CLASSE(TGroupesDeTravail, TCollectionAffichage);
  using TCollectionAffichage::TCollectionAffichage;

  bool GetAffichageEnGris() const { return FAffichageEnGris; }
  void SetAffichageEnGris(bool AValeur) { FAffichageEnGris = AValeur; }
  Integer GetHauteurPolice() const { return FHauteurPolice; }
  // The library's font-size level becomes the one whose default font has that size (0 when none has).
  void SetHauteurPolice(Integer AHauteur);
  TGroupeDeTravail* GetGroupeDeTravailCourant() const;
  void SetGroupeDeTravailCourant(TGroupeDeTravail* AGroupe);

protected:
  ~TGroupesDeTravail() override = default;

private:
  bool FAffichageEnGris = false;
  Integer FHauteurPolice = 0;
};

class TGroupeDeTravail : public TObjetAffichage {
  NORVIK_CLASSE(TGroupeDeTravail, TObjetAffichage);

  // Its children are tabs.
  TGroupeDeTravail(TCollectionAffichage* ACollection, const String& AIdentifiant, const TJeuxCouleurs& AJeuCouleurs);

  TColor GetCouleurFonce() const override { return FJeuCouleurs.Fonce; }
  TColor GetCouleurClaire() const override { return FJeuCouleurs.Claire; }
  TColor GetCouleurFonceSelection() const override { return FJeuCouleurs.Fonce; }
  TColor GetCouleurClaireSelection() const override { return FJeuCouleurs.Claire; }
  virtual Integer GetValeurEntiere() const { return 0; }
  virtual TJeuxCouleurs GetJeuCouleurs() const { return FJeuCouleurs; }

protected:
  ~TGroupeDeTravail() override = default;

private:
  TJeuxCouleurs FJeuCouleurs;
};

class TOnglet : public TObjetAffichage {
  NORVIK_CLASSE(TOnglet, TObjetAffichage);
  using TObjetAffichage::TObjetAffichage;

  // The owner of its collection when that is a work group.
  TGroupeDeTravail* GetGroupeDeTravail() const;
  TColor GetCouleurFonce() const override;
  TColor GetCouleurClaire() const override;
  TColor GetCouleurFonceSelection() const override;
  TColor GetCouleurClaireSelection() const override;

protected:
  ~TOnglet() override = default;
};

class TAffichage : public TObjetAffichage {
  NORVIK_CLASSE(TAffichage, TObjetAffichage);
  using TObjetAffichage::TObjetAffichage;

  String GetNomRessourcePng() const { return FNomRessourcePng; }
  void SetNomRessourcePng(const String& ANom) { FNomRessourcePng = ANom; }
  // The nearest ancestor that is a work group.
  TGroupeDeTravail* GetGroupeDeTravail() const;
  TColor GetCouleurFonce() const override;
  // Made once: the first state of the PNG strip as a square at the screen's DPI on the menu colour, else the
  // glyph as menus draw it, else none.
  const TBitmap* GetImage() override;

protected:
  ~TAffichage() override = default;

private:
  String FNomRessourcePng;
  std::unique_ptr<TBitmap> FImage;
};
