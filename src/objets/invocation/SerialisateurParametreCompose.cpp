/*
 * Copies, clears, writes and reads composite values, namely records and three kinds of array, by
 * handing their parts to the serialisers of their sub-parameters. Values pass through
 * sub-containers: writing copies a part from the C++ value into its container and serialises it
 * from there, and reading goes the other way. A record has one container per field, whereas an
 * array reuses a single one for its elements, beside another that holds the current position.
 * Nominal sizes describe the layout and bound what is read; movement in memory uses the C++
 * offsets and strides. A serialiser without C++ operations can describe a type but refuses to
 * create a container.
 */
#include "objets/invocation/SerialisateurParametreCompose.h"

#include "objets/serialisation/CustomFormateur.h"
#include "plateforme/Flux.h"

namespace {

// Nominal sizes computed from a peer's figures stay far below the 32-bit limit.
constexpr Int64 CTailleMax = 16 * 1024 * 1024;

// Rounds up to a multiple of AAlignement, which must be at least 1: with 8, 13 gives 20 / 8 * 8 =
// 16, and 16 stays 16.
Integer Arrondir(Integer AValeur, Integer AAlignement) {
  return (AValeur + AAlignement - 1) / AAlignement * AAlignement;
}

const Byte* Decale(const void* AAdresse, std::size_t ADecalage) {
  return static_cast<const Byte*>(AAdresse) + ADecalage;
}
Byte* Decale(void* AAdresse, std::size_t ADecalage) { return static_cast<Byte*>(AAdresse) + ADecalage; }

[[noreturn]] void LeverSansTypeCpp(const TObject& ASerialisateur) {
  throw Exception(RS_SerialisateurSansTypeCpp, {ASerialisateur.ClassName()});
}

}  // namespace

// Records

void TSerialisateurParametreRecord::AjouterChamp(const QString& ANom,
                                                 const IRef<ISerialisateurParametre>& ASerialisateur,
                                                 std::size_t ADecalageCpp) {
  // The order of the calls fixes the order of the fields on the stream and the index of their
  // containers. ADecalageCpp is the place in the real C++ object, independent of the nominal
  // Offset that Disposer computes.
  TInfoParametreServiceInvocable* const Champ = FInfoChamps.Ajouter();
  Champ->Nom = ANom;
  Champ->SetSerialisateur(ASerialisateur);
  Champ->DecalageCpp = ADecalageCpp;
}

// For fields of 4 then 8 bytes, aligned on their own size, the aligned layout gives offsets 0 and
// 8, size 16 and alignment 8. Packed, it gives offsets 0 and 4, size 12 and alignment 1.
void TSerialisateurParametreRecord::Disposer(bool APacked) {
  // The aligned layout divides by the largest field alignment, which a record without fields lacks.
  if (FInfoChamps.Nombre() == 0) throw Exception(RS_EnregistrementSansChamp);
  FPacked = APacked;
  // Kept in 64 bits so that adding a large field size cannot overflow before the limit is tested.
  // The test at the end of each pass then leaves a value that fits the cast of the next rounding.
  Int64 Offset = 0;
  Integer Alignement = 1;
  for (Integer I = 0; I < FInfoChamps.Nombre(); ++I) {
    TInfoParametreServiceInvocable* const Champ = FInfoChamps[I];
    if (!Champ->Serialisateur()) throw Exception(RS_ParametreSansSerialisateur, {Champ->Nom});
    if (!APacked) {
      Offset = Arrondir(static_cast<Integer>(Offset), Champ->Alignement());
      Alignement = std::max(Alignement, Champ->Alignement());
    }
    Champ->Offset = static_cast<Integer>(Offset);
    Offset += Champ->Taille();
    if (Offset > CTailleMax) throw Exception(RS_TailleComposeTropGrande, {ClassName(), Offset});
  }
  FAlignement = Alignement;
  // The end is padded too, so that records placed one after the other in an array keep their
  // fields aligned: 8 then 4 bytes make 12, rounded to 16.
  FTaille = Arrondir(static_cast<Integer>(Offset), Alignement);
}

// One managed field is enough to make the whole record managed.
bool TSerialisateurParametreRecord::EstTypeGere() {
  for (Integer I = 0; I < FInfoChamps.Nombre(); ++I)
    if (FInfoChamps[I]->EstTypeGere()) return true;
  return false;
}

TConteneurParametre* TSerialisateurParametreRecord::CreerConteneur(const QString& ANom) {
  if (!FOperations) LeverSansTypeCpp(*this);
  auto* const Conteneur = new TConteneurParametre(ANom, FOperations);
  Conteneur->SetNombreSousConteneurs(FInfoChamps.Nombre());
  for (Integer I = 0; I < FInfoChamps.Nombre(); ++I)
    Conteneur->SetSousConteneur(I, FInfoChamps[I]->CreerConteneur());
  return Conteneur;
}

void TSerialisateurParametreRecord::LibererConteneur(TConteneurParametre* AConteneur, bool ALiberer) {
  // The field containers are released with false whatever ALiberer says, because they hold copies
  // of fields that the record value holds as well. ALiberer itself goes to the base, once the
  // sub-containers are detached.
  for (Integer I = 0; I < AConteneur->NombreSousConteneurs(); ++I)
    FInfoChamps[I]->LibererValeur(AConteneur->SousConteneur(I), false);
  AConteneur->SetNombreSousConteneurs(0);
  TSerialisateurParametre::LibererConteneur(AConteneur, ALiberer);
}

// The same offset serves both sides, so source and destination must be objects of the same C++
// record type.
void TSerialisateurParametreRecord::CopierValeur(const void* ASource, void* ADestination, bool ALiberer) {
  for (Integer I = 0; I < FInfoChamps.Nombre(); ++I) {
    const TInfoParametreServiceInvocable* const Champ = FInfoChamps[I];
    Champ->CopierValeur(Decale(ASource, Champ->DecalageCpp), Decale(ADestination, Champ->DecalageCpp), ALiberer);
  }
}

void TSerialisateurParametreRecord::EffacerValeur(void* AAdresse, bool ALiberer) {
  for (Integer I = 0; I < FInfoChamps.Nombre(); ++I)
    FInfoChamps[I]->EffacerValeur(Decale(AAdresse, FInfoChamps[I]->DecalageCpp), ALiberer);
}

void TSerialisateurParametreRecord::SerialiserValeur(TConteneurParametre& AConteneur, IFormatter& AFormateur,
                                                     TypeClasseFormatSerialisation AFormat, bool AEnPlace) {
  for (Integer I = 0; I < FInfoChamps.Nombre(); ++I) {
    const TInfoParametreServiceInvocable* const Champ = FInfoChamps[I];
    TConteneurParametre& SousConteneur = *AConteneur.SousConteneur(I);
    // The copy passes false: what the container held from an earlier write is overwritten without
    // being released, as the record it came from still holds it.
    Champ->CopierValeur(Decale(AConteneur.AdresseValeur(), Champ->DecalageCpp), SousConteneur.AdresseValeur(), false);
    Champ->SerialiserValeur(SousConteneur, AFormateur, AFormat, AEnPlace);
  }
}

void TSerialisateurParametreRecord::DeserialiserValeur(TConteneurParametre& AConteneur, IFormatter& AFormateur,
                                                       TypeClasseFormatSerialisation AFormat, bool AEnPlace) {
  for (Integer I = 0; I < FInfoChamps.Nombre(); ++I) {
    const TInfoParametreServiceInvocable* const Champ = FInfoChamps[I];
    TConteneurParametre& SousConteneur = *AConteneur.SousConteneur(I);
    // The field must be read into its container before it is copied to the record. Fields are
    // finished one by one, so an exception leaves the earlier ones already assigned.
    Champ->DeserialiserValeur(SousConteneur, AFormateur, AFormat, AEnPlace);
    Champ->CopierValeur(SousConteneur.AdresseValeur(), Decale(AConteneur.AdresseValeur(), Champ->DecalageCpp), false);
  }
}

void TSerialisateurParametreRecord::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  // The total size and alignment are not written here; the reader computes them again from the
  // packing flag and the fields.
  AFormateur.EcrireBoolean(FPacked);
  FInfoChamps.Serialiser(AFormateur, AFormat);
}

void TSerialisateurParametreRecord::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  const bool Packed = AFormateur.LireBoolean();
  FInfoChamps.Deserialiser(AFormateur, AFormat);
  // Comes last because the layout needs the fields. It also refuses a description received without
  // fields or with too large a size.
  Disposer(Packed);
}

void TSerialisateurParametreRecord::SerialiserV1(IFormatter& AFormateur, TypeClasseFormatSerialisation) {
  // This form carries the total size where the other carries the packing flag, and describes the
  // fields in the V1 format whatever format is passed.
  AFormateur.EcrireInteger(FTaille);
  FInfoChamps.Serialiser(AFormateur, &TFSSerialisationGeneriqueV1SousParametre::Classe);
}

void TSerialisateurParametreRecord::DeserialiserV1(IFormatter& AFormateur, TypeClasseFormatSerialisation) {
  // The size is read to move past it and then dropped: Disposer calculates it again, with the
  // aligned layout since no packing flag travels.
  AFormateur.LireInteger();
  FInfoChamps.Deserialiser(AFormateur, &TFSSerialisationGeneriqueV1SousParametre::Classe);
  Disposer(false);
}

void TSerialisateurParametreRecord::EcrireDescription(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TSerialisateurParametre::EcrireDescription(AFormateur, AFormat);
  EcrireElement(AFormateur, u"Taille"_s, [&] { AFormateur.EcrireInteger(FTaille); });
  EcrireElement(AFormateur, u"InfoChamps"_s, [&] { FInfoChamps.EcrireDescription(AFormateur, AFormat); });
}

// Arrays

TSerialisateurParametreTableau::TSerialisateurParametreTableau(const TOperationsValeur* AOperations,
                                                               std::size_t ATailleElementCpp)
    : FOperations(AOperations), FTailleElementCpp(ATailleElementCpp) {
  // The positions in this list are fixed: 0 is the element, 1 its index. Elements() and the
  // container methods depend on them. The element has no serialiser yet; it comes from
  // SetSerialisateurElements or from the stream.
  TInfoParametreServiceInvocable* const LElements = FSousParametres.Ajouter();
  LElements->Nom = u"Elements"_s;
  LElements->PlusieursParametres = true;
  TInfoParametreServiceInvocable* const LIndice = FSousParametres.Ajouter();
  LIndice->Nom = u"Elements.@Indice"_s;
  LIndice->PlusieursParametres = true;
  LIndice->PositionElement = true;
  // Four bytes, to match the Integer that the element loops store in this container.
  LIndice->SetSerialisateur(Creer<TSerialisateurParametreRaw>(4, -1));
}

void TSerialisateurParametreTableau::SetSerialisateurElements(const IRef<ISerialisateurParametre>& ASerialisateur) {
  Elements().SetSerialisateur(ASerialisateur);
}

TConteneurParametre* TSerialisateurParametreTableau::CreerConteneur(const QString& ANom) {
  if (!FOperations) LeverSansTypeCpp(*this);
  auto* const Conteneur = new TConteneurParametre(ANom, FOperations);
  // Two containers suffice for an array of any length, as the element one is filled again for each
  // element.
  Conteneur->SetNombreSousConteneurs(2);
  Conteneur->SetSousConteneur(0, FSousParametres[0]->CreerConteneur());
  Conteneur->SetSousConteneur(1, FSousParametres[1]->CreerConteneur());
  return Conteneur;
}

void TSerialisateurParametreTableau::LibererConteneur(TConteneurParametre* AConteneur, bool ALiberer) {
  // Released with false: the element container holds a copy of the last element handled, which the
  // array holds too.
  for (Integer I = AConteneur->NombreSousConteneurs() - 1; I >= 0; --I)
    FSousParametres[I]->LibererValeur(AConteneur->SousConteneur(I), false);
  AConteneur->SetNombreSousConteneurs(0);
  TSerialisateurParametre::LibererConteneur(AConteneur, ALiberer);
}

void TSerialisateurParametreTableau::EcrireElements(TConteneurParametre& AConteneur, const void* AElements,
                                                    Int64 ANombre, IFormatter& AFormateur,
                                                    TypeClasseFormatSerialisation AFormat, bool AEnPlace) {
  // An estimate from the nominal size, made once before the loop: 1000 elements of 8 bytes reserve
  // 8000. The loop itself advances by the C++ element size, which may differ.
  AFormateur.ReserverCapacite(ANombre * Elements().Taille());
  TConteneurParametre& LElement = *AConteneur.SousConteneur(0);
  auto* const Position = static_cast<Integer*>(AConteneur.SousConteneur(1)->AdresseValeur());
  for (Int64 I = 0; I < ANombre; ++I) {
    *Position = static_cast<Integer>(I);
    Elements().CopierValeur(Element(AElements, I), LElement.AdresseValeur(), false);
    Elements().SerialiserValeur(LElement, AFormateur, AFormat, AEnPlace);
  }
}

void TSerialisateurParametreTableau::LireElements(TConteneurParametre& AConteneur, void* AElements, Int64 ANombre,
                                                  IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat,
                                                  bool AEnPlace) {
  // The caller must have made room for ANombre constructed elements at AElements, since nothing is
  // allocated here.
  TConteneurParametre& LElement = *AConteneur.SousConteneur(0);
  auto* const Position = static_cast<Integer*>(AConteneur.SousConteneur(1)->AdresseValeur());
  for (Int64 I = 0; I < ANombre; ++I) {
    *Position = static_cast<Integer>(I);
    Elements().DeserialiserValeur(LElement, AFormateur, AFormat, AEnPlace);
    // With false, the destination element is not released first, so callers supply new or emptied
    // elements.
    Elements().CopierValeur(LElement.AdresseValeur(), Element(AElements, I), false);
  }
}

void TSerialisateurParametreTableau::VerifierNombreLu(Int64 ANombre, IFormatter& AFormateur) {
  // The bound is taken from the size of the whole stream. With 100 bytes and elements of 8, 50
  // elements (400) pass and 51 (408) are refused. The 64-bit product does not wrap for a count
  // that came from 32 bits.
  if (ANombre < 0 || ANombre * Elements().Taille() > 4 * AFormateur.GetFlux().GetSize())
    throw Exception(RS_ErreurLectureFlux);
}

void TSerialisateurParametreTableau::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  // The description of the index is not sent, because the constructor creates the same one on the
  // reading side.
  AFormat->SerialiserObjet(&Elements(), AFormateur);
}

void TSerialisateurParametreTableau::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  AFormat->DeserialiserObjet(&Elements(), AFormateur);
}

void TSerialisateurParametreTableau::SerialiserV1(IFormatter& AFormateur, TypeClasseFormatSerialisation) {
  // Uses the V1 sub-parameter format whatever format is passed; DeserialiserV1 must do the same to
  // read it back.
  TFSSerialisationGeneriqueV1SousParametre::Classe.SerialiserObjet(&Elements(), AFormateur);
}

void TSerialisateurParametreTableau::DeserialiserV1(IFormatter& AFormateur, TypeClasseFormatSerialisation) {
  TFSSerialisationGeneriqueV1SousParametre::Classe.DeserialiserObjet(&Elements(), AFormateur);
}

void TSerialisateurParametreTableau::EcrireDescription(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TSerialisateurParametre::EcrireDescription(AFormateur, AFormat);
  EcrireElement(AFormateur, u"SousParametreElements"_s,
                [&] { FSousParametres[0]->EcrireDescription(AFormateur, AFormat); });
  EcrireElement(AFormateur, u"SousParametreIndices"_s,
                [&] { FSousParametres[1]->EcrireDescription(AFormateur, AFormat); });
}

void TSerialisateurParametreTableauDynamique::CopierValeur(const void* ASource, void* ADestination, bool ALiberer) {
  // The destination is emptied before the copy, so with ALiberer true it must not be the source
  // itself.
  if (ALiberer) EffacerValeur(ADestination, true);
  FOperations->Copier(ASource, ADestination);
}

void TSerialisateurParametreTableauDynamique::EffacerValeur(void* AAdresse, bool ALiberer) {
  // The elements must be cleared while they still exist, hence before the resizing to 0. With
  // false they are dropped without being released one by one.
  if (ALiberer)
    for (qsizetype I = 0; I < FTableau->Longueur(AAdresse); ++I)
      Elements().EffacerValeur(FTableau->ElementEcrit(AAdresse, I), true);
  FTableau->Redimensionner(AAdresse, 0);
}

void TSerialisateurParametreTableauDynamique::SerialiserValeur(TConteneurParametre& AConteneur, IFormatter& AFormateur,
                                                               TypeClasseFormatSerialisation AFormat, bool AEnPlace) {
  const void* const Tableau = AConteneur.AdresseValeur();
  const qsizetype Nombre = FTableau->Longueur(Tableau);
  AFormateur.EcrireInteger(static_cast<Integer>(Nombre));
  // An empty array has no element 0 whose address could be taken, so the count 0 is all that is
  // written.
  if (Nombre > 0) EcrireElements(AConteneur, FTableau->ElementLu(Tableau, 0), Nombre, AFormateur, AFormat, AEnPlace);
}

void TSerialisateurParametreTableauDynamique::DeserialiserValeur(TConteneurParametre& AConteneur,
                                                                 IFormatter& AFormateur,
                                                                 TypeClasseFormatSerialisation AFormat, bool AEnPlace) {
  void* const Tableau = AConteneur.AdresseValeur();
  // The old content goes before the count is read, so the array is left empty if the count is
  // refused.
  EffacerValeur(Tableau, false);
  const Integer Nombre = AFormateur.LireInteger();
  VerifierNombreLu(Nombre, AFormateur);
  // Resizing can move the storage, so the address of the first element is taken after it.
  // LireElements then advances from that address, which requires contiguous elements.
  FTableau->Redimensionner(Tableau, Nombre);
  if (Nombre > 0) LireElements(AConteneur, FTableau->ElementEcrit(Tableau, 0), Nombre, AFormateur, AFormat, AEnPlace);
}

// Copies the pointer and the bound, not the elements: both values then refer to the same storage,
// which must outlive them. The release flag has no effect.
void TSerialisateurParametreTableauOuvert::CopierValeur(const void* ASource, void* ADestination, bool) {
  *static_cast<TTableauOuvert*>(ADestination) = *static_cast<const TTableauOuvert*>(ASource);
}

void TSerialisateurParametreTableauOuvert::EffacerValeur(void* AAdresse, bool ALiberer) {
  // Without release nothing is touched, not even the pointer and the bound.
  if (!ALiberer) return;
  const auto& Tableau = *static_cast<TTableauOuvert*>(AAdresse);
  // Only the elements a container read are released, and the container owns them.
  for (Integer I = 0; I <= Tableau.Haut; ++I)
    Elements().EffacerValeur(const_cast<void*>(Element(Tableau.Premier, I)), true);
}

void TSerialisateurParametreTableauOuvert::SerialiserValeur(TConteneurParametre& AConteneur, IFormatter& AFormateur,
                                                            TypeClasseFormatSerialisation AFormat, bool AEnPlace) {
  const auto& Tableau = *static_cast<const TTableauOuvert*>(AConteneur.AdresseValeur());
  // The high bound travels, not the count: three elements are written as 2, an empty array as -1.
  // The count is then Haut + 1, so -1 leads to no element and the null pointer is not read.
  AFormateur.EcrireInteger(Tableau.Haut);
  EcrireElements(AConteneur, Tableau.Premier, Int64{Tableau.Haut} + 1, AFormateur, AFormat, AEnPlace);
}

void TSerialisateurParametreTableauOuvert::DeserialiserValeur(TConteneurParametre& AConteneur, IFormatter& AFormateur,
                                                              TypeClasseFormatSerialisation AFormat, bool AEnPlace) {
  const Integer Haut = AFormateur.LireInteger();
  // Widened before the addition, so that a bound of 2147483647 gives 2147483648 and not an
  // overflow. A bound below -1 gives a negative count, which VerifierNombreLu refuses.
  const Int64 Nombre = Int64{Haut} + 1;
  VerifierNombreLu(Nombre, AFormateur);
  // The value is just a view and can own nothing, so the elements read are stored in the container
  // and last no longer than its storage.
  void* const LElements = AConteneur.ReserverElements(FOperationsElement, static_cast<Integer>(Nombre));
  // The view is assigned after the elements are read, so an exception during reading leaves the
  // former one in place.
  LireElements(AConteneur, LElements, Nombre, AFormateur, AFormat, AEnPlace);
  *static_cast<TTableauOuvert*>(AConteneur.AdresseValeur()) = TTableauOuvert{LElements, Haut};
}

// Assigns element by element between arrays of the same length; nothing is resized, and ALiberer
// is applied to each destination element.
void TSerialisateurParametreTableauTailleFixe::CopierValeur(const void* ASource, void* ADestination, bool ALiberer) {
  for (Integer I = 0; I < FNombreElements; ++I)
    Elements().CopierValeur(Element(ASource, I), Element(ADestination, I), ALiberer);
}

void TSerialisateurParametreTableauTailleFixe::EffacerValeur(void* AAdresse, bool ALiberer) {
  for (Integer I = 0; I < FNombreElements; ++I)
    Elements().EffacerValeur(Element(AAdresse, I), ALiberer);
}

void TSerialisateurParametreTableauTailleFixe::SerialiserValeur(TConteneurParametre& AConteneur, IFormatter& AFormateur,
                                                                TypeClasseFormatSerialisation AFormat, bool AEnPlace) {
  // No count precedes the elements, so writer and reader must agree on FNombreElements, which
  // travels in the description. The address of the value is that of its first element.
  EcrireElements(AConteneur, AConteneur.AdresseValeur(), FNombreElements, AFormateur, AFormat, AEnPlace);
}

void TSerialisateurParametreTableauTailleFixe::DeserialiserValeur(TConteneurParametre& AConteneur,
                                                                  IFormatter& AFormateur,
                                                                  TypeClasseFormatSerialisation AFormat,
                                                                  bool AEnPlace) {
  LireElements(AConteneur, AConteneur.AdresseValeur(), FNombreElements, AFormateur, AFormat, AEnPlace);
}

Integer TSerialisateurParametreTableauTailleFixe::Taille() { return FNombreElements * Elements().Taille(); }

void TSerialisateurParametreTableauTailleFixe::Serialiser(IFormatter& AFormateur,
                                                          TypeClasseFormatSerialisation AFormat) {
  TSerialisateurParametreTableau::Serialiser(AFormateur, AFormat);
  // The count follows the element description, and Deserialiser depends on this order.
  AFormateur.EcrireInteger(FNombreElements);
}

void TSerialisateurParametreTableauTailleFixe::Deserialiser(IFormatter& AFormateur,
                                                            TypeClasseFormatSerialisation AFormat) {
  // The element has to be known before the count is checked, because the check uses its nominal
  // size.
  TSerialisateurParametreTableau::Deserialiser(AFormateur, AFormat);
  const Integer Nombre = AFormateur.LireInteger();
  // The product is made in 64 bits. For elements of 12 bytes, 1398101 (16777212 bytes) is accepted
  // and 1398102 (16777224) exceeds 16 MiB; 0 is accepted. The field is assigned after the check,
  // so a refused count leaves the former one.
  if (Nombre < 0 || Int64{Nombre} * Elements().Taille() > CTailleMax)
    throw Exception(RS_TailleComposeTropGrande, {ClassName(), Int64{Nombre} * Elements().Taille()});
  FNombreElements = Nombre;
}

void TSerialisateurParametreTableauTailleFixe::EcrireDescription(IFormatter& AFormateur,
                                                                 TypeClasseFormatSerialisation AFormat) {
  TSerialisateurParametreTableau::EcrireDescription(AFormateur, AFormat);
  EcrireElement(AFormateur, u"NombreElements"_s, [&] { AFormateur.EcrireInteger(FNombreElements); });
}
