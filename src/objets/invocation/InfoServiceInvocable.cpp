/*
 * Describes the methods and parameters of a remotely callable service, works out where each
 * parameter sits in a call, and reads, writes and compares such descriptions. A service owns its
 * methods, and a method owns a list of parameters whose serialisers do the work on values. Reading
 * a method runs CalculerDisposition, which derives passing modes, offsets, stack size and register
 * mask from declared modes and sizes; code that uses Modes or Offset needs it to have run. The V1
 * methods handle a second stream layout. VerifierServable and VerifierDescriptionRecue throw when
 * a description cannot be served or differs from the local one.
 */
#include "objets/invocation/InfoServiceInvocable.h"

#include "objets/invocation/MethodesParametrees.h"
#include "objets/serialisation/CustomFormateur.h"
#include "plateforme/Flux.h"

#include <QStringList>

inline constexpr TChaineRessource RS_DescriptionRecueDifferente{
    u"Service %s : la description reçue d'un pair diffère de la nôtre : %s", u"RS_DescriptionRecueDifferente"};

namespace {

Byte EnOctet(const TypeModesParametre& AModes) { return static_cast<Byte>(AModes.Octets().at(0)); }

TypeModesParametre DepuisOctet(Byte AOctet) {
  return TypeModesParametre::DepuisOctets(TBytes(1, static_cast<char>(AOctet)));
}

// The four input sets are compared whole in ModesApresDisposition, so a parameter with one more
// mode matches none of them and keeps its modes, less mpRegles32En64.
const TypeModesParametre CEntrant{TypeModeParametre::mpEntrant};
const TypeModesParametre CEntrantRegles32{TypeModeParametre::mpEntrant, TypeModeParametre::mpRegles32En64};
const TypeModesParametre CEntrantParReference{TypeModeParametre::mpEntrant, TypeModeParametre::mpParReference};
const TypeModesParametre CEntrantParReferenceRegles32{TypeModeParametre::mpEntrant, TypeModeParametre::mpParReference,
                                                      TypeModeParametre::mpRegles32En64};
const TypeModesParametre CSortantParReference{TypeModeParametre::mpSortant, TypeModeParametre::mpParReference};

bool TailleDeRegistre(Integer ATaille) { return ATaille == 1 || ATaille == 2 || ATaille == 4 || ATaille == 8; }

// Turns declared modes into actual passing modes. A plain input of 3 bytes goes by reference,
// while one of 4 or 16 stays by value; an input declared by reference becomes a value at 1, 2, 4
// or 8 bytes.
TypeModesParametre ModesApresDisposition(const TypeModesParametre& AModes, Integer ATaille) {
  TypeModesParametre LModes = AModes;
  if (AModes == CEntrant) {
    if (ATaille < 8 && ATaille != 1 && ATaille != 2 && ATaille != 4) LModes = CEntrantParReference;
  } else if (AModes == CEntrantRegles32) {
    // With mpRegles32En64, 3 bytes stay by value, while 0 or 5 to 7 bytes go by reference; 8 bytes
    // and more stay by value.
    LModes = ATaille < 8 && (ATaille < 1 || ATaille > 4) ? CEntrantParReference : CEntrant;
  } else if (AModes == CEntrantParReference) {
    if (TailleDeRegistre(ATaille)) LModes = CEntrant;
  } else if (AModes == CEntrantParReferenceRegles32) {
    LModes = ATaille >= 1 && ATaille <= 4 ? CEntrant : CEntrantParReference;
  }
  // The flag has done its work: the result never carries it, while ModesAPriori keeps it for a
  // later calculation.
  LModes.Exclude(TypeModeParametre::mpRegles32En64);
  return LModes;
}

void EcrireModes(IFormatter& AFormateur, const QString& ANom, const TypeModesParametre& AModes) {
  EcrireElement(AFormateur, ANom, [&] {
    for (const TypeModeParametre LMode : AModes)
      EcrireElement(AFormateur, u"Mode"_s, [&] { EcrireParametre(AFormateur, LMode, 0); });
  });
}

QString TexteChemin(const QList<Integer>& AChemin) {
  QStringList Positions;
  for (const Integer Position : AChemin)
    Positions << QString::number(Position);
  return Positions.join(u", "_s);
}

}  // namespace

Integer LireNombreDescriptions(IFormatter& AFormateur) {
  TStream& LFlux = AFormateur.GetFlux();
  // The position is taken after the count is read, so only the bytes that follow are compared:
  // with 10 left, 10 passes and 11 throws. Zero is accepted.
  const Integer LNombre = AFormateur.LireInteger();
  // Each description takes at least one byte: a larger count cannot be honest.
  if (LNombre < 0 || LNombre > LFlux.GetSize() - LFlux.GetPosition())
    throw Exception(RS_NombreIncorrect, {LNombre, LFlux.GetPosition()});
  return LNombre;
}

// Parameters

void TInfoParametreServiceInvocable::SetSerialisateur(const IRef<ISerialisateurParametre>& ASerialisateur) {
  // The new serialiser is asked whether it accepts the old one, not the reverse. Nothing is
  // checked when either is null, so passing null clears the field.
  if (FSerialisateur && ASerialisateur && !ASerialisateur->EstCompatibleAvec(FSerialisateur.Get()))
    throw Exception(RS_SerialisateursIncompatibles);
  FSerialisateur = ASerialisateur;
}

bool TInfoParametreServiceInvocable::EstEntrantSortant() const {
  // An exact comparison: adding mpParReference to the two modes makes this false.
  return Modes == TypeModesParametre{TypeModeParametre::mpEntrant, TypeModeParametre::mpSortant};
}

TConteneurParametre* TInfoParametreServiceInvocable::CreerConteneur() const {
  return FSerialisateur->CreerConteneur(Nom);
}

void TInfoParametreServiceInvocable::CopierValeur(const void* ASource, void* ADestination, bool ALiberer) const {
  // NePasLibererLaValeur overrides the caller: with it set, ALiberer reaches the serialiser as
  // false, here and in the two methods below.
  FSerialisateur->CopierValeur(ASource, ADestination, ALiberer && !NePasLibererLaValeur);
}

void TInfoParametreServiceInvocable::EffacerValeur(void* AAdresse, bool ALiberer) const {
  FSerialisateur->EffacerValeur(AAdresse, ALiberer && !NePasLibererLaValeur);
}

void TInfoParametreServiceInvocable::LibererValeur(TConteneurParametre* AConteneur, bool ALiberer) const {
  FSerialisateur->LibererConteneur(AConteneur, ALiberer && !NePasLibererLaValeur);
}

void TInfoParametreServiceInvocable::SerialiserValeur(TConteneurParametre& AConteneur, IFormatter& AFormateur,
                                                      TypeClasseFormatSerialisation AFormat, bool AEnPlace) const {
  FSerialisateur->SerialiserValeur(AConteneur, AFormateur, AFormat, AEnPlace);
}

void TInfoParametreServiceInvocable::DeserialiserValeur(TConteneurParametre& AConteneur, IFormatter& AFormateur,
                                                        TypeClasseFormatSerialisation AFormat, bool AEnPlace) const {
  FSerialisateur->DeserialiserValeur(AConteneur, AFormateur, AFormat, AEnPlace);
}

bool TInfoParametreServiceInvocable::EstFlottant() const {
  // A value passed by reference travels as an address, so it does not count as floating even if
  // its serialiser says so. The answer depends on Modes, and thus on CalculerDisposition.
  return !Modes.Contient(TypeModeParametre::mpParReference) && FSerialisateur->EstFlottant();
}

bool TInfoParametreServiceInvocable::TailleRegistre() const { return TailleDeRegistre(Taille()); }

void TInfoParametreServiceInvocable::LireSerialisateur(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  const auto LSerialisateur = LireObjetDe<ISerialisateurParametre>(AFormateur, AFormat);
  // Everything about a parameter goes through its serialiser: a peer may not leave it out.
  if (!LSerialisateur) throw Exception(RS_ParametreSansSerialisateur, {Nom});
  SetSerialisateur(LSerialisateur);
}

void TInfoParametreServiceInvocable::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  AFormateur.EcrireString(Nom);
  // The declared modes are written, not Modes; the reader works out Modes and Offset again in
  // CalculerDisposition.
  AFormateur.EcrireUInt8(EnOctet(ModesAPriori));
  AFormateur.EcrireObjet(FSerialisateur, AFormat);
  AFormateur.EcrireBoolean(NePasLibererLaValeur);
  AFormateur.EcrireBoolean(PlusieursParametres);
}

void TInfoParametreServiceInvocable::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  Nom = AFormateur.LireString();
  ModesAPriori = DepuisOctet(AFormateur.LireUInt8());
  // Nom must have been read by now, as the error for a missing serialiser quotes it.
  LireSerialisateur(AFormateur, AFormat);
  NePasLibererLaValeur = AFormateur.LireBoolean();
  PlusieursParametres = AFormateur.LireBoolean();
}

void TInfoParametreServiceInvocable::EcrireV1(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat,
                                              Integer AOffset) {
  AFormateur.EcrireString(Nom);
  AFormateur.EcrireInteger(AOffset);
  AFormateur.EcrireUInt8(EnOctet(Modes));
  AFormateur.EcrireObjet(FSerialisateur, AFormat);
  AFormateur.EcrireBoolean(NePasLibererLaValeur);
  AFormateur.EcrireBoolean(PlusieursParametres);
}

void TInfoParametreServiceInvocable::SerialiserV1(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  // V1 offsets are 8 lower than those computed here: a parameter at 32 is written as 24. A result
  // in a register has offset 0 and keeps it, since 0 marks the absence of a slot.
  EcrireV1(AFormateur, AFormat, Offset == 0 ? 0 : Offset - 8);
}

void TInfoParametreServiceInvocable::SerialiserSousParametre(IFormatter& AFormateur,
                                                             TypeClasseFormatSerialisation AFormat) {
  EcrireV1(AFormateur, AFormat, Offset);
}

void TInfoParametreServiceInvocable::DeserialiserV1(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  Nom = AFormateur.LireString();
  // Read only to move the stream on, as the offset is worked out again from the sizes. The modes
  // that follow become the declared modes and go through ModesApresDisposition once more.
  AFormateur.LireInteger();
  ModesAPriori = DepuisOctet(AFormateur.LireUInt8());
  LireSerialisateur(AFormateur, AFormat);
  NePasLibererLaValeur = AFormateur.LireBoolean();
  PlusieursParametres = AFormateur.LireBoolean();
}

void TInfoParametreServiceInvocable::EcrireDescription(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  EcrireElement(AFormateur, u"Classe"_s, [&] { AFormateur.EcrireString(ClassName()); });
  EcrireElement(AFormateur, u"Nom"_s, [&] { AFormateur.EcrireString(Nom); });
  EcrireElement(AFormateur, u"Offset"_s, [&] { AFormateur.EcrireInteger(Offset); });
  EcrireModes(AFormateur, u"ModesAPriori"_s, ModesAPriori);
  EcrireModes(AFormateur, u"Modes"_s, Modes);
  EcrireElement(AFormateur, u"Serialisateur"_s, [&] {
    if (const auto LTrace = Interroger<IFSPourTrace>(FSerialisateur.Get()))
      LTrace->EcrireDescription(AFormateur, AFormat);
  });
  EcrireElement(AFormateur, u"NePasLibererLaValeur"_s, [&] { AFormateur.EcrireBoolean(NePasLibererLaValeur); });
  EcrireElement(AFormateur, u"PlusieursParametres"_s, [&] { AFormateur.EcrireBoolean(PlusieursParametres); });
}

// Lists of parameters

TInfoParametreServiceInvocable* TListeInfoParametres::Ajouter() {
  // The list owns its elements: they are created here and freed in Vider, and callers get a bare
  // pointer that Vider makes invalid.
  FElements.push_back(Creer<TInfoParametreServiceInvocable>());
  return FElements.back();
}

void TListeInfoParametres::Vider() {
  for (TInfoParametreServiceInvocable* LElement : FElements)
    LElement->Free();
  FElements.clear();
}

void TListeInfoParametres::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) const {
  AFormateur.EcrireInteger(Nombre());
  for (TInfoParametreServiceInvocable* LElement : FElements)
    AFormat->SerialiserObjet(LElement, AFormateur);
}

void TListeInfoParametres::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  // Read before Vider, so a refused count leaves the old parameters in place. Each new element
  // joins the list before it is filled, so the list still owns it if reading throws.
  const Integer LNombre = LireNombreDescriptions(AFormateur);
  Vider();
  for (Integer I = 0; I < LNombre; ++I)
    AFormat->DeserialiserObjet(Ajouter(), AFormateur);
}

void TListeInfoParametres::EcrireDescription(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) const {
  for (TInfoParametreServiceInvocable* LElement : FElements)
    EcrireElement(AFormateur, u"Parametre"_s, [&] { LElement->EcrireDescription(AFormateur, AFormat); });
}

// Methods

TInfoParametreServiceInvocable* TInfoMethodeServiceInvocable::GetParametre(Integer AIndice) const {
  // Also the guard for AvecValeurRetour set on a method with no parameter: GetParametre(0) then
  // throws here instead of reading outside the list.
  if (AIndice < 0 || AIndice >= FParametres.Nombre())
    throw ERangeError(RS_IndiceParametreHorsLimites, {Nom, AIndice, FParametres.Nombre()});
  return FParametres[AIndice];
}

Integer TInfoMethodeServiceInvocable::AjouterParametres(Integer ANombre) {
  // The return value is the index of the first parameter added: with 2 present, adding 3 returns 2
  // and the new ones are 2 to 4.
  const Integer Ancien = FParametres.Nombre();
  for (Integer I = 0; I < ANombre; ++I)
    FParametres.Ajouter();
  return Ancien;
}

Integer TInfoMethodeServiceInvocable::IndicePremierParametre() const {
  // A result in a register takes no argument slot, so the arguments start at 1. Otherwise the
  // result is passed like an argument and the count starts at 0.
  return AvecValeurRetour && GetParametre(0)->PasseParRegistre() ? 1 : 0;
}

void TInfoMethodeServiceInvocable::CalculerDisposition() {
  // Modes are settled for all parameters first, because placing them and building the mask both
  // read Modes. The serialiser is checked before Taille() is asked.
  for (Integer I = 0; I < FParametres.Nombre(); ++I) {
    TInfoParametreServiceInvocable* const LParametre = FParametres[I];
    if (!LParametre->Serialisateur()) throw Exception(RS_ParametreSansSerialisateur, {LParametre->Nom});
    LParametre->Modes = ModesApresDisposition(LParametre->ModesAPriori, LParametre->Taille());
  }
  // The interface has the first slot, 8 bytes at offset 24, so the next parameter lands at 8 + 24
  // = 32.
  OffsetInterface = 24;
  TaillePile = 8;
  const auto Placer = [this](TInfoParametreServiceInvocable* AParametre) {
    AParametre->Offset = TaillePile + 24;
    // A reference occupies one 8-byte slot whatever the size of the value: three references take
    // offsets 32, 40 and 48.
    TaillePile += AParametre->Modes.Contient(TypeModeParametre::mpParReference) ? 8 : AParametre->TailleAlignee();
  };
  Integer Suivant = 0;
  if (AvecValeurRetour) {
    TInfoParametreServiceInvocable* const LResultat = GetParametre(0);
    if (LResultat->PasseParRegistre()) {
      // Offset 0 marks a result that has no slot, and TaillePile is left alone. An output by
      // reference becomes a plain output, as no address is passed for it.
      LResultat->Offset = 0;
      if (LResultat->Modes == CSortantParReference) LResultat->Modes = TypeModesParametre{TypeModeParametre::mpSortant};
    } else {
      Placer(LResultat);
    }
    Suivant = 1;
  }
  for (Integer I = Suivant; I < FParametres.Nombre(); ++I)
    Placer(FParametres[I]);
  // At least 32 bytes, otherwise rounded up to a multiple of 16: three 8-byte parameters give 8 +
  // 24 = 32, and four give 40, rounded to 48.
  TaillePile = TaillePile < 32 ? 32 : (TaillePile + 15) / 16 * 16;
  MasqueSse = 0;
  // The value 1 is left to the interface, so the first argument has 2 and the fourth slot has 8;
  // later slots get no bit. A first argument that is not floating and fills two slots, followed by
  // a floating one, moves Bit from 2 to 8 and gives a mask of 8.
  Integer Bit = 2;
  for (Integer I = IndicePremierParametre(); I < FParametres.Nombre() && Bit <= 8; ++I) {
    if (FParametres[I]->EstFlottant()) MasqueSse = static_cast<Byte>(MasqueSse | Bit);
    Bit <<= FParametres[I]->NombreEmplacements();
  }
}

TConteneurParametre* TInfoMethodeServiceInvocable::Resoudre(std::span<TConteneurParametre* const> AConteneurs,
                                                            const QList<Integer>& AChemin) const {
  TConteneurParametre* Conteneur = nullptr;
  for (qsizetype I = 0; I < AChemin.size(); ++I) {
    const Integer Position = AChemin[I];
    // The first position picks among the method's containers and the others go down from there:
    // {2, 0} gives sub-container 0 of AConteneurs[2].
    const Integer LNombre = I == 0 ? static_cast<Integer>(AConteneurs.size()) : Conteneur->NombreSousConteneurs();
    if (Position < 0 || Position >= LNombre)
      Conteneur = nullptr;
    else
      Conteneur = I == 0 ? AConteneurs[static_cast<std::size_t>(Position)] : Conteneur->SousConteneur(Position);
    // Stops before the next turn would use a null pointer. An empty path never enters the loop and
    // ends in the same exception.
    if (!Conteneur) break;
  }
  if (!Conteneur) throw ERangeError(RS_CheminCouplageIncorrect, {Nom, TexteChemin(AChemin)});
  return Conteneur;
}

void TInfoMethodeServiceInvocable::CouplerConteneurs(std::span<TConteneurParametre* const> AConteneurs) const {
  // Both paths are checked at each coupling, so a wrong path read from a stream shows up here and
  // not in Deserialiser.
  for (const TypeInfoCouplageParametresServiceInvocable& Couplage : InfoCouplages)
    Resoudre(AConteneurs, Couplage.CheminParamUtilisateur)
        ->CouplerAvec(Resoudre(AConteneurs, Couplage.CheminParamUtilise));
}

void TInfoMethodeServiceInvocable::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  AFormateur.EcrireString(Nom);
  AFormateur.EcrireBoolean(AvecValeurRetour);
  AFormateur.EcrireInteger(AutorisationsSpeciales);
  FParametres.Serialiser(AFormateur, AFormat);
  // The user path goes first in each coupling. Deserialiser depends on that order: both paths are
  // plain integer arrays, so a swap would go unnoticed while reading.
  AFormateur.EcrireInteger(static_cast<Integer>(InfoCouplages.size()));
  for (const TypeInfoCouplageParametresServiceInvocable& Couplage : InfoCouplages) {
    AFormateur.EcrireTableauInteger(Couplage.CheminParamUtilisateur);
    AFormateur.EcrireTableauInteger(Couplage.CheminParamUtilise);
  }
}

void TInfoMethodeServiceInvocable::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  Nom = AFormateur.LireString();
  AvecValeurRetour = AFormateur.LireBoolean();
  AutorisationsSpeciales = AFormateur.LireInteger();
  FParametres.Deserialiser(AFormateur, AFormat);
  // The stream holds neither Modes nor offsets, so the layout is rebuilt as soon as the parameters
  // are there.
  CalculerDisposition();
  const Integer LNombre = LireNombreDescriptions(AFormateur);
  InfoCouplages.clear();
  for (Integer I = 0; I < LNombre; ++I) {
    TypeInfoCouplageParametresServiceInvocable Couplage;
    Couplage.CheminParamUtilisateur = AFormateur.LireTableauInteger();
    Couplage.CheminParamUtilise = AFormateur.LireTableauInteger();
    InfoCouplages.append(Couplage);
  }
}

void TInfoMethodeServiceInvocable::SerialiserV1(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  AFormateur.EcrireString(Nom);
  AFormateur.EcrireInteger(TaillePile);
  // True only for a result in a register, so this flag cannot tell a reader whether the method has
  // a result; DeserialiserV1 looks at the first parameter's name instead.
  AFormateur.EcrireBoolean(IndicePremierParametre() == 1);
  AFormateur.EcrireInteger(AutorisationsSpeciales);
  AFormateur.EcrireInteger(OffsetInterface == 0 ? 0 : OffsetInterface - 8);
  FParametres.Serialiser(AFormateur, AFormat);
}

void TInfoMethodeServiceInvocable::DeserialiserV1(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  Nom = AFormateur.LireString();
  AFormateur.LireInteger();
  AFormateur.LireBoolean();
  AutorisationsSpeciales = AFormateur.LireInteger();
  AFormateur.LireInteger();
  FParametres.Deserialiser(AFormateur, AFormat);
  // The count is tested first so that an empty list is not indexed. The name must match exactly,
  // case included, and the answer must be known before CalculerDisposition, which places a result
  // differently from an argument.
  AvecValeurRetour = FParametres.Nombre() > 0 && FParametres[0]->Nom == u"Result"_s;
  CalculerDisposition();
}

void TInfoMethodeServiceInvocable::EcrireDescription(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  EcrireElement(AFormateur, u"Classe"_s, [&] { AFormateur.EcrireString(ClassName()); });
  EcrireElement(AFormateur, u"Nom"_s, [&] { AFormateur.EcrireString(Nom); });
  EcrireElement(AFormateur, u"AvecValeurRetour"_s, [&] { AFormateur.EcrireBoolean(AvecValeurRetour); });
  EcrireElement(AFormateur, u"TaillePile"_s, [&] { AFormateur.EcrireInteger(TaillePile); });
  EcrireElement(AFormateur, u"AutorisationsSpeciales"_s, [&] { AFormateur.EcrireInteger(AutorisationsSpeciales); });
  EcrireElement(AFormateur, u"OffsetInterface"_s, [&] { AFormateur.EcrireInteger(OffsetInterface); });
  EcrireElement(AFormateur, u"MasqueSse"_s, [&] { AFormateur.EcrireUInt8(MasqueSse); });
  EcrireElement(AFormateur, u"Parametres"_s, [&] { FParametres.EcrireDescription(AFormateur, AFormat); });
  EcrireElement(AFormateur, u"InfoCouplages"_s, [&] {
    for (const TypeInfoCouplageParametresServiceInvocable& LCouplage : InfoCouplages)
      EcrireElement(AFormateur, u"InfoCouplage"_s, [&] {
        EcrireElement(AFormateur, u"CheminParamUtilisateur"_s,
                      [&] { AFormateur.EcrireTableauInteger(LCouplage.CheminParamUtilisateur); });
        EcrireElement(AFormateur, u"CheminParamUtilise"_s,
                      [&] { AFormateur.EcrireTableauInteger(LCouplage.CheminParamUtilise); });
      });
  });
}

// Services

TInfoServiceInvocable::~TInfoServiceInvocable() { SetNombreMethodes(0); }

void TInfoServiceInvocable::SetNombreMethodes(Integer ANombre) {
  const auto LNombre = static_cast<std::size_t>(ANombre < 0 ? 0 : ANombre);
  // Surplus methods are freed before resize drops their pointers: going from 5 to 3 frees methods
  // 3 and 4. Those kept are untouched, new slots get fresh objects, and the destructor passes 0 to
  // free everything. A negative number counts as 0.
  for (std::size_t I = LNombre; I < FMethodes.size(); ++I)
    FMethodes[I]->Free();
  const std::size_t Ancien = FMethodes.size();
  FMethodes.resize(LNombre);
  for (std::size_t I = Ancien; I < LNombre; ++I)
    FMethodes[I] = Creer<TInfoMethodeServiceInvocable>();
}

TInfoMethodeServiceInvocable* TInfoServiceInvocable::GetMethode(Integer AIndice) {
  if (AIndice < 0 || AIndice >= GetNombreMethodes())
    throw ERangeError(RS_IndiceMethodeHorsLimites, {FNomService, AIndice, GetNombreMethodes()});
  return FMethodes[static_cast<std::size_t>(AIndice)];
}

TInfoMethodeServiceInvocable* TInfoServiceInvocable::TrouverMethode(const QString& ANom) {
  for (TInfoMethodeServiceInvocable* LMethode : FMethodes)
    if (LMethode->Nom.compare(ANom, Qt::CaseInsensitive) == 0) return LMethode;
  return nullptr;
}

bool TInfoServiceInvocable::SansParametreSortant(bool AStrict) {
  for (TInfoMethodeServiceInvocable* LMethode : FMethodes)
    for (Integer I = 0; I < LMethode->GetNombreParametres(); ++I) {
      const TypeModesParametre& LModes = LMethode->GetParametre(I)->Modes;
      // When strict, an output parameter of any sort gives false; otherwise one that is also an
      // input is tolerated. The loop starts at 0, so a result is examined as well. A service
      // without methods gives true.
      if (LModes.Contient(TypeModeParametre::mpSortant) && (AStrict || !LModes.Contient(TypeModeParametre::mpEntrant)))
        return false;
    }
  return true;
}

void TInfoServiceInvocable::SerialiserMethodes(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  AFormateur.EcrireInteger(GetNombreMethodes());
  for (TInfoMethodeServiceInvocable* LMethode : FMethodes)
    AFormat->SerialiserObjet(LMethode, AFormateur);
}

void TInfoServiceInvocable::DeserialiserMethodes(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  // A refused count throws before the array changes. Methods that remain are refilled in place, so
  // pointers to them stay valid but describe what was just read.
  SetNombreMethodes(LireNombreDescriptions(AFormateur));
  for (TInfoMethodeServiceInvocable* LMethode : FMethodes)
    AFormat->DeserialiserObjet(LMethode, AFormateur);
}

void TInfoServiceInvocable::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  AFormateur.EcrireGUID(FGuidService);
  AFormateur.EcrireString(FNomService);
  AFormateur.EcrireInteger(FAutorisationsSpeciales);
  SerialiserMethodes(AFormateur, AFormat);
}

void TInfoServiceInvocable::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  FGuidService = AFormateur.LireGUID();
  FNomService = AFormateur.LireString();
  FAutorisationsSpeciales = AFormateur.LireInteger();
  DeserialiserMethodes(AFormateur, AFormat);
}

void TInfoServiceInvocable::SerialiserV1(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  AFormateur.EcrireGUID(FGuidService);
  AFormateur.EcrireString(FNomService);
  SerialiserMethodes(AFormateur, AFormat);
}

void TInfoServiceInvocable::DeserialiserV1(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  FGuidService = AFormateur.LireGUID();
  FNomService = AFormateur.LireString();
  // This form has no service flags: 256 is put in their place, and FAutorisationsTransmises
  // records that the value did not come from the stream, which VerifierDescriptionRecue takes into
  // account.
  FAutorisationsSpeciales = 256;
  FAutorisationsTransmises = false;
  DeserialiserMethodes(AFormateur, AFormat);
}

void TInfoServiceInvocable::EcrireDescription(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  EcrireElement(AFormateur, u"GuidService"_s, [&] { AFormateur.EcrireGUID(FGuidService); });
  EcrireElement(AFormateur, u"NomService"_s, [&] { AFormateur.EcrireString(FNomService); });
  EcrireElement(AFormateur, u"AutorisationsSpeciales"_s, [&] { AFormateur.EcrireInteger(FAutorisationsSpeciales); });
  EcrireElement(AFormateur, u"Methodes"_s, [&] {
    for (TInfoMethodeServiceInvocable* LMethode : FMethodes)
      EcrireElement(AFormateur, u"Methode"_s, [&] { LMethode->EcrireDescription(AFormateur, AFormat); });
  });
}

void VerifierServable(IInfoServiceInvocable& ADescription) {
  // The first three methods are not examined. The serialiser is asked directly, so a floating
  // result is refused even when it is passed by reference.
  for (Integer I = 3; I < ADescription.GetNombreMethodes(); ++I) {
    TInfoMethodeServiceInvocable* const LMethode = ADescription.GetMethode(I);
    if (LMethode->AvecValeurRetour && LMethode->GetParametre(0)->Serialisateur()->EstFlottant())
      throw Exception(RS_ResultatFlottant, {ADescription.GetNomService(), LMethode->Nom});
  }
}

namespace {

QString HexaAutorisations(Integer AAutorisations) {
  // The cast shows negative flags as an unsigned 32-bit pattern: -1 gives 0xFFFFFFFF, and 256
  // gives 0x100.
  return u"0x"_s + QString::number(static_cast<Cardinal>(AAutorisations), 16).toUpper();
}

// The sizes when they differ, else the serialisers' classes.
QString Ecart(const TInfoParametreServiceInvocable& ANotre, const TInfoParametreServiceInvocable& ARecu) {
  if (ANotre.Taille() != ARecu.Taille())
    return u"taille "_s + QString::number(ARecu.Taille()) + u" au lieu de "_s + QString::number(ANotre.Taille());
  const auto Classe = [](const TInfoParametreServiceInvocable& AParametre) {
    return dynamic_cast<TObject*>(AParametre.Serialisateur())->ClassName();
  };
  return Classe(ARecu) + u" au lieu de "_s + Classe(ANotre);
}

// The first difference between two methods, "" when they match.
QString DifferenceMethodes(TInfoMethodeServiceInvocable& ANotre, TInfoMethodeServiceInvocable& ARecue) {
  const QString LMethode = u"méthode "_s + ANotre.Nom;
  if (ANotre.Nom != ARecue.Nom) return LMethode + u" nommée "_s + ARecue.Nom;
  if (ANotre.AvecValeurRetour != ARecue.AvecValeurRetour) return LMethode + u", résultat présent d'un seul côté"_s;
  if (ANotre.AutorisationsSpeciales != ARecue.AutorisationsSpeciales)
    return LMethode + u", autorisations "_s + HexaAutorisations(ARecue.AutorisationsSpeciales) + u" au lieu de "_s +
           HexaAutorisations(ANotre.AutorisationsSpeciales);
  if (ANotre.GetNombreParametres() != ARecue.GetNombreParametres())
    return LMethode + u", "_s + QString::number(ARecue.GetNombreParametres()) + u" paramètres au lieu de "_s +
           QString::number(ANotre.GetNombreParametres());
  for (Integer I = 0; I < ANotre.GetNombreParametres(); ++I) {
    TInfoParametreServiceInvocable* const Notre = ANotre.GetParametre(I);
    TInfoParametreServiceInvocable* const Recu = ARecue.GetParametre(I);
    const QString LParametre = LMethode + u", paramètre "_s + Notre->Nom;
    // Computed modes are compared, not declared ones: a 4-byte input declared by reference and one
    // declared by value both end as plain inputs and match.
    if (Notre->Modes != Recu->Modes) return LParametre + u", modes de passage différents"_s;
    // Asked in both directions, because one serialiser accepting the other does not imply the
    // reverse.
    if (!Notre->Serialisateur()->EstCompatibleAvec(Recu->Serialisateur()) ||
        !Recu->Serialisateur()->EstCompatibleAvec(Notre->Serialisateur()))
      return LParametre + u", sérialiseurs incompatibles ("_s + Ecart(*Notre, *Recu) + u")"_s;
  }
  return {};
}

}  // namespace

void VerifierDescriptionRecue(IInfoServiceInvocable& ANotre, IInfoServiceInvocable& ARecue) {
  const QString LService = ANotre.GetNomService();
  QString Difference;
  // The method counts must be found equal before the loop, which reads ARecue with our indices.
  // The loop stops at the first difference, so the exception reports just one.
  if (ANotre.GetGuidService() != ARecue.GetGuidService())
    Difference = u"GUID "_s + GUIDToString(ARecue.GetGuidService());
  else if (ANotre.GetNombreMethodes() != ARecue.GetNombreMethodes())
    Difference = QString::number(ARecue.GetNombreMethodes()) + u" méthodes au lieu de "_s +
                 QString::number(ANotre.GetNombreMethodes());
  for (Integer I = 3; Difference.isEmpty() && I < ANotre.GetNombreMethodes(); ++I)
    Difference = DifferenceMethodes(*ANotre.GetMethode(I), *ARecue.GetMethode(I));
  // A description read in the V1 form has no flags of its own to compare: ours are sent with each call.
  const auto* const Recue = dynamic_cast<const TInfoServiceInvocable*>(&ARecue);
  if (Difference.isEmpty() && (!Recue || Recue->GetAutorisationsTransmises()) &&
      ANotre.GetAutorisationsSpeciales() != ARecue.GetAutorisationsSpeciales())
    Difference = u"autorisations du service "_s + HexaAutorisations(ARecue.GetAutorisationsSpeciales()) +
                 u" au lieu de "_s + HexaAutorisations(ANotre.GetAutorisationsSpeciales());
  if (!Difference.isEmpty()) throw Exception(RS_DescriptionRecueDifferente, {LService, Difference});
}
