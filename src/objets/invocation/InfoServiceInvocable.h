#pragma once
// Descriptions of invocable services: the service (GUID, name, authorisations, methods in the order of
// the interface's method table, 0 to 2 being QueryInterface, _AddRef and _Release), each method (its
// parameters, the result first, and the layout of its call frame) and each parameter (name, modes,
// serialiser). The frame layout is computed on nominal sizes for the x86-64 Windows convention of the
// original design; descriptions carry it on the wire and in traces, and nothing addresses memory with it.
// A description is built once and then only read.

#include "objets/invocation/SerialisateurParametre.h"
#include "plateforme/TypeSet.h"

#include <boost/describe/enum.hpp>

#include <QList>

#include <span>
#include <vector>

enum class TypeModeParametre : Byte { mpEntrant, mpSortant, mpParReference, mpRegles32En64 };
BOOST_DESCRIBE_ENUM(TypeModeParametre, mpEntrant, mpSortant, mpParReference, mpRegles32En64)
using TypeModesParametre = TypeSet<TypeModeParametre>;

inline constexpr TChaineRessource RS_IndiceMethodeHorsLimites{
    u"Service %s : pas de méthode numéro %d (le service en a %d)", u"RS_IndiceMethodeHorsLimites"};
inline constexpr TChaineRessource RS_IndiceParametreHorsLimites{
    u"Méthode %s : pas de paramètre numéro %d (la méthode en a %d)", u"RS_IndiceParametreHorsLimites"};
inline constexpr TChaineRessource RS_CheminCouplageIncorrect{
    u"Méthode %s : le chemin de couplage [%s] ne désigne aucun conteneur", u"RS_CheminCouplageIncorrect"};
inline constexpr TChaineRessource RS_ParametreSansSerialisateur{u"Paramètre %s : aucun sérialiseur de paramètre",
                                                                u"RS_ParametreSansSerialisateur"};
inline constexpr TChaineRessource RS_NombreIncorrect{
    u"Nombre %d incorrect à la position %d du flux pour une liste de descriptions", u"RS_NombreIncorrect"};
inline constexpr TChaineRessource RS_ResultatFlottant{
    u"Service %s, méthode %s : un résultat à virgule flottante ne peut pas être servi", u"RS_ResultatFlottant"};

class TInfoParametreServiceInvocable final
    : public TImplemente<TObjetSerialisable, IFSSerialisationGeneriqueV1, IFSSerialisationGeneriqueV1SousParametre,
                         IFSPourTrace> {
  NORVIK_CLASSE_SERIALISABLE(TInfoParametreServiceInvocable, TObjetSerialisable);

  // Belongs to the method or serialiser that lists it, never freed by a release.
  TInfoParametreServiceInvocable() : TImplemente(false) {}

  QString Nom;
  // Slot in the call frame; in a record description, the field's nominal offset in the record.
  Integer Offset = 0;
  TypeModesParametre ModesAPriori;
  TypeModesParametre Modes;
  bool NePasLibererLaValeur = false;
  // On the two sub-parameters of array serialisers.
  bool PlusieursParametres = false;
  // On the element-position sub-parameter only; not serialised.
  bool PositionElement = false;
  // A record field's C++ offset, for records built from a C++ type.
  std::size_t DecalageCpp = 0;

  ISerialisateurParametre* Serialisateur() const { return FSerialisateur.Get(); }
  // Refuses a serialiser not EstCompatibleAvec the one already set (nil is accepted).
  void SetSerialisateur(const IRef<ISerialisateurParametre>& ASerialisateur);

  // Modes exactly [mpEntrant, mpSortant]: an object by value, whose content comes back into it.
  bool EstEntrantSortant() const;
  TConteneurParametre* CreerConteneur() const;
  void CopierValeur(const void* ASource, void* ADestination, bool ALiberer) const;
  void EffacerValeur(void* AAdresse, bool ALiberer) const;
  void LibererValeur(TConteneurParametre* AConteneur, bool ALiberer) const;
  void SerialiserValeur(TConteneurParametre& AConteneur, IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat,
                        bool AEnPlace) const;
  void DeserialiserValeur(TConteneurParametre& AConteneur, IFormatter& AFormateur,
                          TypeClasseFormatSerialisation AFormat, bool AEnPlace) const;
  Integer Taille() const { return FSerialisateur->Taille(); }
  Integer Alignement() const { return FSerialisateur->Alignement(); }
  bool EstTypeGere() const { return FSerialisateur->EstTypeGere(); }
  Integer NombreEmplacements() const { return FSerialisateur->NombreEmplacements(); }
  // False by reference.
  bool EstFlottant() const;
  Integer TailleAlignee() const { return (Taille() + 7) / 8 * 8; }
  bool TailleRegistre() const;
  bool PasseParRegistre() const { return TailleRegistre() && !EstTypeGere(); }

  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void SerialiserV1(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void DeserialiserV1(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  // The V1 form with Offset as it is.
  void SerialiserSousParametre(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void DeserialiserSousParametre(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override {
    DeserialiserV1(AFormateur, AFormat);
  }
  void EcrireDescription(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
  void EcrireV1(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat, Integer AOffset);
  void LireSerialisateur(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat);

  IRef<ISerialisateurParametre> FSerialisateur;
};

// An owned list of parameter descriptions (methods, records, arrays).
class TListeInfoParametres {
public:
  TListeInfoParametres() = default;
  TListeInfoParametres(const TListeInfoParametres&) = delete;
  TListeInfoParametres& operator=(const TListeInfoParametres&) = delete;
  ~TListeInfoParametres() { Vider(); }

  Integer Nombre() const { return static_cast<Integer>(FElements.size()); }
  TInfoParametreServiceInvocable* operator[](Integer AIndice) const {
    return FElements[static_cast<std::size_t>(AIndice)];
  }
  // Appends a new empty description.
  TInfoParametreServiceInvocable* Ajouter();
  void Vider();

  // Count, then each element through AFormat; reading replaces the elements.
  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) const;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat);
  // One "Parametre" element per description.
  void EcrireDescription(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) const;

private:
  std::vector<TInfoParametreServiceInvocable*> FElements;
};

struct TypeInfoCouplageParametresServiceInvocable {
  QList<Integer> CheminParamUtilisateur;
  QList<Integer> CheminParamUtilise;
};

class TInfoMethodeServiceInvocable final
    : public TImplemente<TObjetSerialisable, IFSSerialisationGeneriqueV1, IFSPourTrace> {
  NORVIK_CLASSE_SERIALISABLE(TInfoMethodeServiceInvocable, TObjetSerialisable);

  // Belongs to the service description that lists it, never freed by a release.
  TInfoMethodeServiceInvocable() : TImplemente(false) {}

  QString Nom;
  Integer TaillePile = 0;
  bool AvecValeurRetour = false;
  Integer AutorisationsSpeciales = 0;
  Integer OffsetInterface = 0;
  Byte MasqueSse = 0;
  QList<TypeInfoCouplageParametresServiceInvocable> InfoCouplages;

  Integer GetNombreParametres() const { return FParametres.Nombre(); }
  // ERangeError out of bounds.
  TInfoParametreServiceInvocable* GetParametre(Integer AIndice) const;
  // Appends ANombre empty descriptions; the former count.
  Integer AjouterParametres(Integer ANombre);
  // 1 when the result travels in the integer return register.
  Integer IndicePremierParametre() const;
  // Modes from the a-priori modes and sizes, then offsets, TaillePile and MasqueSse.
  void CalculerDisposition();
  // Couples the containers named by InfoCouplages; paths are checked against the containers.
  void CouplerConteneurs(std::span<TConteneurParametre* const> AConteneurs) const;

  NORVIK_SERIALISATION_GENERIQUE_ET_TRACE;

private:
  TConteneurParametre* Resoudre(std::span<TConteneurParametre* const> AConteneurs, const QList<Integer>& AChemin) const;

  TListeInfoParametres FParametres;
};

struct IInfoServiceInvocable : IInterface {
  static constexpr TGUID IID = TGUID::De("{9CD0A60C-5742-45A3-9147-B151E1CAF5DB}");

  virtual TGUID GetGuidService() = 0;
  // Not counted; ERangeError out of bounds (a method number may come from a peer).
  virtual TInfoMethodeServiceInvocable* GetMethode(Integer AIndice) = 0;
  // The first method of that name, letter case ignored; nil when none.
  virtual TInfoMethodeServiceInvocable* TrouverMethode(const QString& ANom) = 0;
  // The three methods of IInterface included.
  virtual Integer GetNombreMethodes() = 0;
  virtual QString GetNomService() = 0;
  virtual Integer GetAutorisationsSpeciales() = 0;
  // False when some parameter has mpSortant; with AStrict false, one that also has mpEntrant is accepted.
  virtual bool SansParametreSortant(bool AStrict) = 0;

protected:
  ~IInfoServiceInvocable() = default;
};

struct IAvecInfoServiceInvocable : IInterface {
  static constexpr TGUID IID = TGUID::De("{AFF270EC-4244-46DB-965F-6E11AC8CDDD3}");
  virtual IRef<IInfoServiceInvocable> GetInfoServiceInvocable() = 0;

protected:
  ~IAvecInfoServiceInvocable() = default;
};

class TInfoServiceInvocable final
    : public TImplemente<TObjetSerialisable, IInfoServiceInvocable, IFSSerialisationGeneriqueV1, IFSPourTrace> {
  NORVIK_CLASSE_SERIALISABLE(TInfoServiceInvocable, TObjetSerialisable);

  // A service description always frees itself at its last release.
  TInfoServiceInvocable() : TImplemente(true) {}
  explicit TInfoServiceInvocable(Integer AAutorisationsSpeciales)
      : TImplemente(true), FAutorisationsSpeciales(AAutorisationsSpeciales) {}

  void SetGuidService(const TGUID& AGuid) { FGuidService = AGuid; }
  void SetNomService(const QString& ANom) { FNomService = ANom; }
  // Frees the methods from ANombre on, keeps those below, adds empty ones.
  void SetNombreMethodes(Integer ANombre);

  TGUID GetGuidService() override { return FGuidService; }
  TInfoMethodeServiceInvocable* GetMethode(Integer AIndice) override;
  TInfoMethodeServiceInvocable* TrouverMethode(const QString& ANom) override;
  Integer GetNombreMethodes() override { return static_cast<Integer>(FMethodes.size()); }
  QString GetNomService() override { return FNomService; }
  Integer GetAutorisationsSpeciales() override { return FAutorisationsSpeciales; }
  bool SansParametreSortant(bool AStrict) override;
  // False when read in the V1 form, which does not carry the service's flags (they then read 256).
  bool GetAutorisationsTransmises() const { return FAutorisationsTransmises; }

  NORVIK_SERIALISATION_GENERIQUE_ET_TRACE;

protected:
  ~TInfoServiceInvocable() override;

private:
  void SerialiserMethodes(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat);
  void DeserialiserMethodes(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat);

  TGUID FGuidService;
  std::vector<TInfoMethodeServiceInvocable*> FMethodes;
  QString FNomService;
  Integer FAutorisationsSpeciales = 0;
  bool FAutorisationsTransmises = true;
};

// A count of descriptions read from AFormateur, refused when negative or beyond the bytes left.
Integer LireNombreDescriptions(IFormatter& AFormateur);

// Raises when a method of ADescription has a floating-point result: only the integer result register
// comes back from a served call.
void VerifierServable(IInfoServiceInvocable& ADescription);

// Raises, naming the first difference, unless ARecue (read from a peer) describes the same service as
// ANotre: GUID, method count, for each method its result, authorisation flags, parameter count, modes and
// compatible serialisers, then the service's authorisation flags. The layout of our calls always comes from ANotre.
void VerifierDescriptionRecue(IInfoServiceInvocable& ANotre, IInfoServiceInvocable& ARecue);
