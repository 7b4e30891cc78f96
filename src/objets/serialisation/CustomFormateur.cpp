/*
 * Turns values, class references and whole objects into sequences of the typed reads and writes
 * that descendants supply. An object travels as an element holding the name of its
 * meta-information and then its content, which the format class handles by calling back into the
 * same formatter, so nested objects recurse through here. Reading takes the same steps in the same
 * order: the name is checked against the context's list, looked up in the registry, and used to
 * create the object before its content is read. Stream, context and nesting depth are shared by
 * all the levels of one recursion.
 */
#include "objets/serialisation/CustomFormateur.h"

#include "objets/serialisation/ClassesAutorisees.h"
#include "objets/serialisation/FormatSerialisation.h"
#include "objets/metainfo/InfoTypes.h"
#include "objets/metainfo/ListeMetaInfo.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Flux.h"

#include <cstring>

namespace {

// Passes values on to the formatter's virtual Write and Read, so a descendant that overrides those
// is reached from here too. The formatter owns this adapter, hence the plain reference back to it.
class TMethodesParametreesCustomFormateur final : public TMethodesParametreesFormateur {
public:
  explicit TMethodesParametreesCustomFormateur(TCustomFormateur& AFormateur) : FFormateur(AFormateur) {}
  void EcrireValeur(const void* AValeur, Byte AOptions, const TTypeInfo* ATypeInfo) override {
    FFormateur.Write(AValeur, AOptions, ATypeInfo);
  }
  void LireValeur(void* AValeur, Byte AOptions, const TTypeInfo* ATypeInfo) override {
    FFormateur.Read(AValeur, AOptions, ATypeInfo);
  }

private:
  TCustomFormateur& FFormateur;
};

// Stores the ordinal in exactly the width of its type: for otUByte one byte is written, and the
// fields that follow AValeur in memory stay untouched.
void StockerOrdinal(PTypeInfo ATypeInfo, void* AValeur, Int64 AOrdinal) {
  const auto Stocker = [AValeur, AOrdinal]<class T>(T) {
    const T LValeur = static_cast<T>(AOrdinal);
    std::memcpy(AValeur, &LValeur, sizeof(T));
  };
  switch (ATypeInfo->TypeOrdinal) {
  case TOrdType::otSByte: return Stocker(std::int8_t{});
  case TOrdType::otUByte: return Stocker(std::uint8_t{});
  case TOrdType::otSWord: return Stocker(std::int16_t{});
  case TOrdType::otUWord: return Stocker(std::uint16_t{});
  case TOrdType::otSLong: return Stocker(std::int32_t{});
  case TOrdType::otULong: return Stocker(std::uint32_t{});
  }
}

// The ordinal of AValeur's enumeration name; false when the type has no such name.
bool OrdinalDuNom(PTypeInfo ATypeInfo, const QString& ANom, Int64& AOrdinal) {
  // Names stand in ordinal order from MinValue: with MinValue 2, the name at index 1 gives 3. When
  // nothing matches, AOrdinal keeps the caller's value, on which Read relies for its tolerant
  // case.
  for (std::size_t I = 0; I < ATypeInfo->NomsEnum.size(); ++I)
    if (ANom.compare(QLatin1StringView(ATypeInfo->NomsEnum[I]), Qt::CaseInsensitive) == 0) {
      AOrdinal = ATypeInfo->MinValue + static_cast<Int64>(I);
      return true;
    }
  return false;
}

// Sets: the bit of member e is bit e - (Min rounded down to 8) of the stored bytes.
Int64 DecalageEnsemble(PTypeInfo ATypeInfo) { return ATypeInfo->TypeElement->MinValue / 8 * 8; }

// Bits count from the low end of each byte: bit 10 is bit 2 of byte 1.
bool BitEnsemble(const void* AValeur, Int64 ABit) {
  return (static_cast<const Byte*>(AValeur)[ABit / 8] >> (ABit % 8)) & 1;
}

void EcrireEnsembleParNoms(IFormatter& AFormateur, const void* AValeur, PTypeInfo ATypeInfo) {
  const PTypeInfo LElement = ATypeInfo->TypeElement;
  const Int64 Decalage = DecalageEnsemble(ATypeInfo);
  const Int64 Bits = Int64{TailleEnsemble(ATypeInfo, false)} * 8;
  Integer Nombre = 0;
  // A first pass counts and checks before anything is written: the reader needs the number ahead
  // of the names, and a set with a stray bit is refused without leaving half of it in the stream.
  for (Int64 Bit = 0; Bit < Bits; ++Bit) {
    if (!BitEnsemble(AValeur, Bit)) continue;
    // The stored bytes can hold bits that belong to no member. With members 10 to 12 the offset is
    // 8, so bits 2 to 4 are valid, while bit 0 would be ordinal 8 and is refused.
    if (Bit + Decalage < LElement->MinValue || Bit + Decalage > LElement->MaxValue)
      throw ERangeError(RS_ErreurEcritureFlux);
    ++Nombre;
  }
  AFormateur.EcrireInteger(Nombre);
  for (Int64 Bit = 0; Bit < Bits; ++Bit)
    if (BitEnsemble(AValeur, Bit)) AFormateur.EcrireString(NomEnum(LElement, Bit + Decalage));
}

void LireEnsembleParNoms(IFormatter& AFormateur, void* AValeur, Byte AOptions, PTypeInfo ATypeInfo) {
  // The names read below can only switch bits on, so the old content must go first.
  std::memset(AValeur, 0, ATypeInfo->Taille);
  const Integer Nombre = AFormateur.LireInteger();
  // A count of zero or less leaves the set empty.
  for (Integer I = 0; I < Nombre; ++I) {
    Int64 Ordinal = 0;
    if (!OrdinalDuNom(ATypeInfo->TypeElement, AFormateur.LireString(), Ordinal)) {
      // The unknown name has already been consumed, so skipping it leaves the stream at the next
      // one.
      if (AOptions & COptionTolerant) continue;
      throw ERangeError(RS_ErreurLectureFlux);
    }
    // The reverse of the writing: ordinal 11 with offset 8 gives bit 3 of byte 0. A name that
    // comes twice sets the same bit again.
    const Int64 Bit = Ordinal - DecalageEnsemble(ATypeInfo);
    static_cast<Byte*>(AValeur)[Bit / 8] |= static_cast<Byte>(1u << (Bit % 8));
  }
}

}  // namespace

TCustomFormateur::TCustomFormateur(TEncoding* AEncodage, TStream* AFlux, bool ALibererFlux)
    : TImplemente(false),
      FMethodesParametrees(std::make_unique<TMethodesParametreesCustomFormateur>(*this)),
      FLibererFlux(ALibererFlux || !AFlux),
      FFlux(AFlux ? AFlux : new TBytesStream),
      FEncodage(AEncodage) {}

TCustomFormateur::~TCustomFormateur() {
  if (FLibererFlux) delete FFlux;
}

IRef<IContexteSerialisation> TCustomFormateur::GetContexte() { return FContexte; }

void TCustomFormateur::SetContexte(const IRef<IContexteSerialisation>& AContexte) { FContexte = AContexte; }

// A position beyond the end counts as nothing left, not as a negative number.
Int64 TCustomFormateur::OctetsRestants() { return std::max<Int64>(0, FFlux->GetSize() - FFlux->GetPosition()); }

// The capacity is that of the whole stream, so what is already behind the position is added: at
// position 100, reserving 50 asks for 150.
void TCustomFormateur::ReserverCapacite(Int64 ANombre) { FFlux->AjusterCapacite(FFlux->GetPosition() + ANombre); }

void TCustomFormateur::EcrireMetaInfo(const IRef<IMetaInfo>& AMetaInfo) {
  EcrireDebutElement(u"NomMetaInfo"_s);
  // Closes the element on an exception as well. The reading side calls LireFinElement explicitly
  // instead, so that after a failure nothing more is read from the stream.
  const TALaSortie LFin([this] { EcrireFinElement(); });
  EcrireString(AMetaInfo ? AMetaInfo->GetNom() : u"NIL"_s);
}

IRef<IMetaInfo> TCustomFormateur::LireMetaInfo() {
  LireDebutElement(u"NomMetaInfo"_s);
  const QString Nom = LireString();
  LireFinElement();
  // Nil is recognised before the list is asked, so "NIL" need not be among the accepted names.
  if (Nom == u"NIL"_s) return nullptr;
  // The list is optional: without a context, or when neither it nor its parents hold one, the name
  // goes straight to the registry.
  if (FContexte) {
    IRef<IInterface> Autorisees;
    if (FContexte->TryGetInterface(QString::fromUtf16(NomContexteClassesAutorisees), Autorisees))
      if (const auto Liste = Interroger<IClassesAutorisees>(Autorisees); Liste && !Liste->EstAutorisee(Nom))
        throw Exception(RS_ClasseNonAutorisee, {Nom});
  }
  IRef<IMetaInfo> MetaInfo = TSingletonMetaInfo::GetMetaInfoParNom(Nom);
  if (!MetaInfo) throw Exception(RS_MetaInfoInconnue, {Nom});
  return MetaInfo;
}

void TCustomFormateur::EcrireClasse(const TClasse* AClasse) {
  TSingletonMetaInfo::TVerrou Verrou;
  EcrireMetaInfo(TSingletonMetaInfo::GetMetaInfoClasse(AClasse));
}

const TClasse* TCustomFormateur::LireClasse() {
  TSingletonMetaInfo::TVerrou Verrou;
  const IRef<IMetaInfo> MetaInfo = LireMetaInfo();
  if (!MetaInfo) return nullptr;
  // The registry also names types that are not classes; those have no class reference to give.
  const IRef<IMetaInfoClasse> MetaInfoClasse = Interroger<IMetaInfoClasse>(MetaInfo);
  if (!MetaInfoClasse) throw Exception(RS_PasUneClasse, {MetaInfo->GetNom()});
  return MetaInfoClasse->GetClasse();
}

void TCustomFormateur::EcrireTableauInteger(const QList<Integer>& AValeur) {
  EcrireInteger(static_cast<Integer>(AValeur.size()));
  for (const Integer LElement : AValeur)
    EcrireInteger(LElement);
}

QList<Integer> TCustomFormateur::LireTableauInteger() {
  QList<Integer> Tableau;
  // The list grows with the elements read and nothing is reserved from the count; a count of zero
  // or less gives an empty list.
  const Integer Nombre = LireInteger();
  for (Integer I = 0; I < Nombre; ++I)
    Tableau.append(LireInteger());
  return Tableau;
}

void TCustomFormateur::EcrireTableauCardinal(const QList<Cardinal>& AValeur) {
  EcrireInteger(static_cast<Integer>(AValeur.size()));
  for (const Cardinal LElement : AValeur)
    EcrireCardinal(LElement);
}

QList<Cardinal> TCustomFormateur::LireTableauCardinal() {
  QList<Cardinal> Tableau;
  const Integer Nombre = LireInteger();
  for (Integer I = 0; I < Nombre; ++I)
    Tableau.append(LireCardinal());
  return Tableau;
}

void TCustomFormateur::EcrireObjet(const IRef<IInterface>& AObjet, TypeClasseFormatSerialisation AFormat) {
  EcrireDebutElement(u"Objet"_s);
  const TALaSortie LFin([this] { EcrireFinElement(); });
  if (!AObjet) {
    EcrireMetaInfo(nullptr);
  } else {
    const IRef<IAvecMetaInfoClasse> AvecMetaInfo = Interroger<IAvecMetaInfoClasse>(AObjet);
    // The element is already open here; LFin closes it while the exception leaves.
    if (!AvecMetaInfo) throw Exception(RS_SansMetaInfoClasse);
    {
      // The registry's section ends with the name, before the content is written, so the object's
      // own Serialiser does not run inside it.
      TSingletonMetaInfo::TVerrou Verrou;
      EcrireMetaInfo(AvecMetaInfo->GetMetaInfoClasse());
    }
    AFormat->Serialiser(AObjet.Get(), *this);
  }
}

void TCustomFormateur::EcrireInstance(TObject* AObjet, TypeClasseFormatSerialisation AFormat) {
  if (!AObjet) return EcrireObjet(nullptr, AFormat);
  IInterface* const LInterface = InterfaceDeLObjet(AObjet);
  if (!LInterface) throw Exception(RS_SansIInterface, {AObjet->ClassName()});
  EcrireObjet(LInterface, AFormat);
}

// The depth is tested before the name is read, so an object nested too deeply is never created.
// The outermost object sees 0 and the 200th sees 199; the 201st sees 200 and is refused, even if
// it would have been "NIL".
TObject* TCustomFormateur::CreerObjetLu() {
  if (FProfondeur >= CProfondeurMax)
    throw Exception(RS_ImbricationTropProfonde, {CProfondeurMax, FFlux->GetPosition()});
  // Held until the return, so that the check, the lookup and the creation form one section; the
  // content is read later, outside it.
  TSingletonMetaInfo::TVerrou Verrou;
  const IRef<IMetaInfo> MetaInfo = LireMetaInfo();
  if (!MetaInfo) return nullptr;
  const IRef<IInstanciateur> Instanciateur = Interroger<IInstanciateur>(MetaInfo);
  if (!Instanciateur) throw Exception(RS_SansInstanciateur, {MetaInfo->GetNom()});
  return Instanciateur->Instancier();
}

IRef<IInterface> TCustomFormateur::LireContenu(TObject* AObjet, TypeClasseFormatSerialisation AFormat) {
  IInterface* const Pointeur = InterfaceDeLObjet(AObjet);
  if (!Pointeur) {
    // No guard exists yet at this point, so the object is freed by hand.
    AObjet->Free();
    throw Exception(RS_ObjetNonInterfacable);
  }
  // Held while the content is read: references taken and released meanwhile cannot bring the count
  // of a counted object down to zero.
  IRef<IInterface> LInterface = Pointeur;
  auto* const LInterfacable = dynamic_cast<TObjetInterfacable*>(AObjet);
  // On failure: freed now, or at the release of LInterface when the object frees itself.
  TALaSortie Liberer([&] {
    if (LInterfacable) {
      LInterfacable->Liberer();
    } else {
      // The reference must go before the object does, or it would later be released on freed
      // memory.
      LInterface = nullptr;
      AObjet->Free();
    }
  });
  ++FProfondeur;
  // Runs on failure too; otherwise a refused object would leave the depth raised for later reads
  // by this formatter.
  const TALaSortie Remonter([this] { --FProfondeur; });
  AFormat->Deserialiser(LInterface.Get(), *this);
  // Still under the guard: if the end of the element cannot be read, the object is freed as for
  // bad content.
  LireFinElement();
  Liberer.Annuler();
  return LInterface;
}

IRef<IInterface> TCustomFormateur::LireObjet(TypeClasseFormatSerialisation AFormat) {
  LireDebutElement(u"Objet"_s);
  TObject* const LObjet = CreerObjetLu();
  if (!LObjet) {
    // A nil object has no content, but its element was opened and must be closed before the next
    // read.
    LireFinElement();
    return nullptr;
  }
  return LireContenu(LObjet, AFormat);
}

TObject* TCustomFormateur::LireInstance(TypeClasseFormatSerialisation AFormat) {
  LireDebutElement(u"Objet"_s);
  TObject* const LObjet = CreerObjetLu();
  if (!LObjet) {
    LireFinElement();
    return nullptr;
  }
  // An object that frees itself with its count would die with the reference released here.
  const auto* const Interfacable = dynamic_cast<const TObjetInterfacable*>(LObjet);
  const bool LCompte = Interfacable && Interfacable->GetLibererAutomatiquement();
  const QString NomClasse = LObjet->ClassName();
  // The returned reference is dropped at once. A counted object is destroyed by that, which is why
  // its flag and class name were taken beforehand; another object survives and passes to the
  // caller.
  LireContenu(LObjet, AFormat);
  if (LCompte) throw Exception(RS_ObjetCompte, {NomClasse});
  return LObjet;
}

void TCustomFormateur::Write(const void* AValeur, Byte, const TTypeInfo* ATypeInfo) {
  switch (KindDe(ATypeInfo)) {
  case TTypeKind::tkInteger:
    switch (ATypeInfo->TypeOrdinal) {
    case TOrdType::otSByte: return EcrireInt8(*static_cast<const ShortInt*>(AValeur));
    case TOrdType::otUByte: return EcrireUInt8(*static_cast<const Byte*>(AValeur));
    case TOrdType::otSWord: return EcrireInt16(*static_cast<const SmallInt*>(AValeur));
    case TOrdType::otUWord: return EcrireUInt16(*static_cast<const Word*>(AValeur));
    case TOrdType::otSLong: return EcrireInt32(*static_cast<const Integer*>(AValeur));
    case TOrdType::otULong: return EcrireUInt32(*static_cast<const Cardinal*>(AValeur));
    }
    return;
  case TTypeKind::tkInt64:
    // Both 64-bit types share one kind; a minimum of 0 marks the unsigned one.
    if (ATypeInfo->MinValue == 0) return EcrireUInt64(*static_cast<const UInt64*>(AValeur));
    return EcrireInt64(*static_cast<const Int64*>(AValeur));
  case TTypeKind::tkFloat:
    if (ATypeInfo->TypeReel == TFloatType::ftSingle) return EcrireSingle(*static_cast<const float*>(AValeur));
    if (ATypeInfo->TypeReel == TFloatType::ftDouble) return EcrireDouble(*static_cast<const double*>(AValeur));
    return;
  case TTypeKind::tkEnumeration: {
    const Int64 Ordinal = LireOrdinal(ATypeInfo, AValeur);
    // An ordinal outside the range has no name to write.
    if (Ordinal < ATypeInfo->MinValue || Ordinal > ATypeInfo->MaxValue) throw ERangeError(RS_ErreurEcritureFlux);
    return EcrireString(NomEnum(ATypeInfo, Ordinal));
  }
  case TTypeKind::tkSet:
    if (ATypeInfo->TypeElement) return EcrireEnsembleParNoms(*this, AValeur, ATypeInfo);
    // Without a description of its elements a set has no names to write, so it joins the refused
    // kinds below.
    break;
  case TTypeKind::tkUString: return EcrireString(*static_cast<const QString*>(AValeur));
  case TTypeKind::tkClassRef: return EcrireClasse(*static_cast<const TClasse* const*>(AValeur));
  default: break;
  }
  throw Exception(RS_EcritureImpossible, {ClassName(), NomTypeKind(KindDe(ATypeInfo))});
}

// Must mirror Write case by case: the stream carries no mark of the kind, so both sides have to
// choose the same typed operation from the same type information.
void TCustomFormateur::Read(void* AValeur, Byte AOptions, const TTypeInfo* ATypeInfo) {
  switch (KindDe(ATypeInfo)) {
  case TTypeKind::tkInteger:
    switch (ATypeInfo->TypeOrdinal) {
    case TOrdType::otSByte: *static_cast<ShortInt*>(AValeur) = LireInt8(); return;
    case TOrdType::otUByte: *static_cast<Byte*>(AValeur) = LireUInt8(); return;
    case TOrdType::otSWord: *static_cast<SmallInt*>(AValeur) = LireInt16(); return;
    case TOrdType::otUWord: *static_cast<Word*>(AValeur) = LireUInt16(); return;
    case TOrdType::otSLong: *static_cast<Integer*>(AValeur) = LireInt32(); return;
    case TOrdType::otULong: *static_cast<Cardinal*>(AValeur) = LireUInt32(); return;
    }
    return;
  case TTypeKind::tkInt64:
    if (ATypeInfo->MinValue == 0)
      *static_cast<UInt64*>(AValeur) = LireUInt64();
    else
      *static_cast<Int64*>(AValeur) = LireInt64();
    return;
  case TTypeKind::tkFloat:
    if (ATypeInfo->TypeReel == TFloatType::ftSingle)
      *static_cast<float*>(AValeur) = LireSingle();
    else if (ATypeInfo->TypeReel == TFloatType::ftDouble)
      *static_cast<double*>(AValeur) = LireDouble();
    return;
  case TTypeKind::tkEnumeration: {
    // The value kept when the name is unknown and COptionTolerant is set; without that option the
    // name is refused and AValeur stays as it was.
    Int64 Ordinal = ATypeInfo->MinValue;
    if (!OrdinalDuNom(ATypeInfo, LireString(), Ordinal) && !(AOptions & COptionTolerant))
      throw ERangeError(RS_ErreurLectureFlux);
    return StockerOrdinal(ATypeInfo, AValeur, Ordinal);
  }
  case TTypeKind::tkSet:
    if (ATypeInfo->TypeElement) return LireEnsembleParNoms(*this, AValeur, AOptions, ATypeInfo);
    break;
  case TTypeKind::tkUString: *static_cast<QString*>(AValeur) = LireString(); return;
  case TTypeKind::tkClassRef: *static_cast<const TClasse**>(AValeur) = LireClasse(); return;
  default: break;
  }
  throw Exception(RS_LectureImpossible, {ClassName(), NomTypeKind(KindDe(ATypeInfo))});
}
