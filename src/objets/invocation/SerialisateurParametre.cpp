/*
 * Holds, copies, clears, writes and reads the single values of a remote call: raw bytes, tick
 * counts, strings, interfaces and objects. CreerConteneur makes storage of the type to which the
 * other methods cast the address, so a container belongs with the kind of serialiser that created
 * it. SerialiserValeur and DeserialiserValeur mirror each other step by step, as do Serialiser and
 * Deserialiser for the settings; a change on one side alone puts the stream out of step.
 * EstCompatibleAvec compares two serialisers by layout, and more strictly where the layout does
 * not tell the kinds apart.
 */
#include "objets/invocation/SerialisateurParametre.h"

#include "noyau/dates/ZvTickCount.h"
#include "objets/serialisation/CustomFormateur.h"
#include "objets/invocation/DrapeauxMessages.h"
#include "objets/invocation/MethodesParametrees.h"

#include <boost/describe/enum.hpp>

#include <cstring>

// Boost.Describe knows only the enumerators listed here: a new one must be added to this line and
// to both switches on FGenre below.
BOOST_DESCRIBE_ENUM(TypeGenreConversionTickCountRel, gctTickCountAbsolu, gctRelatifAMaintenant)

inline constexpr TChaineRessource RS_TailleRawIncorrecte{
    u"Sérialiseur de paramètre brut : taille %d ou alignement %d incorrect (de 1 à 65536 attendus)",
    u"RS_TailleRawIncorrecte"};

namespace {

// Tick counts from a peer are any 64-bit values: the arithmetic wraps instead of overflowing.
Int64 Plus(Int64 A, Int64 B) { return static_cast<Int64>(static_cast<UInt64>(A) + static_cast<UInt64>(B)); }
Int64 Moins(Int64 A, Int64 B) { return static_cast<Int64>(static_cast<UInt64>(A) - static_cast<UInt64>(B)); }

// A callback, a progress factory or a tick count must not meet a plain interface or 8-byte value on the
// other side: the values would be marshalled in another form.
bool MemeClasse(const TObject& ASerialisateur, ISerialisateurParametre* AAutre) {
  // A null AAutre, or one that is not a TObject, gives nil here and so counts as different. The
  // class must be exactly the same; a descendant does not match.
  const auto* Autre = dynamic_cast<const TObject*>(AAutre);
  return Autre && Autre->ClassType() == ASerialisateur.ClassType();
}

}  // namespace

// The value is cleared first, while its storage still exists. With ALiberer false, an object held
// by plain pointer is only forgotten and stays with its other holder.
void TSerialisateurParametre::LibererConteneur(TConteneurParametre* AConteneur, bool ALiberer) {
  EffacerValeur(AConteneur->AdresseValeur(), ALiberer);
  AConteneur->Free();
}

bool TSerialisateurParametre::EstCompatibleAvec(ISerialisateurParametre* AAutre) {
  // Only the layout is compared here; tick counts and interfaces add their own tests to this one.
  return AAutre && Taille() == AAutre->Taille() && Alignement() == AAutre->Alignement();
}

void TSerialisateurParametre::EcrireDescription(IFormatter& AFormateur, TypeClasseFormatSerialisation) {
  EcrireElement(AFormateur, u"Classe"_s, [&] { AFormateur.EcrireString(ClassName()); });
}

TSerialisateurParametreRaw::TSerialisateurParametreRaw(Integer ATailleUtile, Integer AAlignement,
                                                       std::size_t ATailleCpp)
    : FTailleCpp(ATailleCpp) {
  SetTailleUtile(ATailleUtile, AAlignement);
}

void TSerialisateurParametreRaw::SetTailleUtile(Integer ATailleUtile, Integer AAlignement) {
  // With a size of 4, -1 gives an alignment of 4. Deserialiser passes through here too, so the
  // same convention and limits apply to values read from a stream.
  const Integer LAlignement = AAlignement == -1 ? ATailleUtile : AAlignement;
  // Sizes come from peers too: a zero alignment would divide the layout of a record by zero.
  if (ATailleUtile < 1 || ATailleUtile > 65536 || LAlignement < 1 || LAlignement > 65536)
    throw Exception(RS_TailleRawIncorrecte, {ATailleUtile, AAlignement});
  // Fields change only after the check, so refused values leave the former settings whole.
  FTailleUtile = ATailleUtile;
  FTaille = ATailleUtile;
  // For 3 useful bytes FTaille goes 1, 2, 4 and stops at 4; 5, 6 and 7 give 8. From 8 upwards the
  // size is kept as it is: 12 stays 12.
  if (ATailleUtile < 8) {
    FTaille = 1;
    while (FTaille < ATailleUtile)
      FTaille *= 2;
  }
  FAlignement = LAlignement;
}

TConteneurParametre* TSerialisateurParametreRaw::CreerConteneur(const QString& ANom) {
  return new TConteneurParametre(ANom, TailleCpp());
}

void TSerialisateurParametreRaw::CopierValeur(const void* ASource, void* ADestination, bool) {
  // The whole C++ value is copied, not only the bytes that travel, so both addresses need
  // TailleCpp bytes. Raw bytes own nothing, hence the unused release flag.
  std::memmove(ADestination, ASource, TailleCpp());
}

void TSerialisateurParametreRaw::EffacerValeur(void* AAdresse, bool) { std::memset(AAdresse, 0, TailleCpp()); }

void TSerialisateurParametreRaw::SerialiserValeur(TConteneurParametre& AConteneur, IFormatter& AFormateur,
                                                  TypeClasseFormatSerialisation, bool) {
  // The first FTailleUtile bytes leave in memory order: a value of 3 useful bytes stored in 4
  // sends three.
  AFormateur.EcrireTampon(AConteneur.AdresseValeur(), FTailleUtile);
}

void TSerialisateurParametreRaw::DeserialiserValeur(TConteneurParametre& AConteneur, IFormatter& AFormateur,
                                                    TypeClasseFormatSerialisation, bool) {
  auto* const LValeur = static_cast<Byte*>(AConteneur.AdresseValeur());
  AFormateur.LireTampon(LValeur, FTailleUtile);
  const auto Utile = static_cast<std::size_t>(FTailleUtile);
  // Clears what the stream did not fill. With 1 useful byte in a 4-byte C++ value, bytes 1 to 3
  // become zero; otherwise remains of an earlier value would change the result.
  if (TailleCpp() > Utile) std::memset(LValeur + Utile, 0, TailleCpp() - Utile);
}

void TSerialisateurParametreRaw::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation) {
  AFormateur.EcrireInteger(FTailleUtile);
  AFormateur.EcrireInteger(FAlignement);
}

void TSerialisateurParametreRaw::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation) {
  // Read into a local first: C++ does not fix the order in which arguments are evaluated, so two
  // reads in one call could swap size and alignment.
  const Integer LTailleUtile = AFormateur.LireInteger();
  SetTailleUtile(LTailleUtile, AFormateur.LireInteger());
}

void TSerialisateurParametreRaw::SerialiserV1(IFormatter& AFormateur, TypeClasseFormatSerialisation) {
  // This form carries no alignment; DeserialiserV1 derives it.
  AFormateur.EcrireInteger(FTailleUtile);
}

void TSerialisateurParametreRaw::DeserialiserV1(IFormatter& AFormateur, TypeClasseFormatSerialisation) {
  // The 1 only satisfies the range check. The real alignment is the rounded size, known once
  // SetTailleUtile has run: 3 useful bytes give FTaille 4 and alignment 4, where passing -1 would
  // give 3.
  SetTailleUtile(AFormateur.LireInteger(), 1);
  FAlignement = FTaille;
}

void TSerialisateurParametreRaw::EcrireDescription(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TSerialisateurParametre::EcrireDescription(AFormateur, AFormat);
  EcrireElement(AFormateur, u"TailleUtile"_s, [&] { AFormateur.EcrireInteger(FTailleUtile); });
  EcrireElement(AFormateur, u"Taille"_s, [&] { AFormateur.EcrireInteger(FTaille); });
  EcrireElement(AFormateur, u"Alignement"_s, [&] { AFormateur.EcrireInteger(FAlignement); });
}

void TSerialisateurParametreTickCountRel::SerialiserValeur(TConteneurParametre& AConteneur, IFormatter& AFormateur,
                                                           TypeClasseFormatSerialisation, bool) {
  Int64 LValeur;
  std::memcpy(&LValeur, AConteneur.AdresseValeur(), sizeof(LValeur));
  switch (FGenre) {
  case TypeGenreConversionTickCountRel::gctTickCountAbsolu:
    // Adds the gap between the UTC clock and the local tick counter. Tick 5000, with the counter
    // at 8000 and UTC at 1000000, leaves as 997000, three seconds before now.
    AFormateur.EcrireInt64(Plus(LValeur, Moins(MaintenantEnMillisecondesUtc(), TickCountCourant())));
    return;
  case TypeGenreConversionTickCountRel::gctRelatifAMaintenant:
    // The same tick 5000 at counter 8000 leaves as -3000. This form needs no agreement between the
    // two machines' UTC clocks, but the time spent in transit shifts the result.
    AFormateur.EcrireInt64(Moins(LValeur, TickCountCourant()));
    return;
  }
  // Reached only if FGenre holds neither value. A number is still written, because the reader
  // takes one whatever the genre.
  AFormateur.EcrireInt64(0);
}

void TSerialisateurParametreTickCountRel::DeserialiserValeur(TConteneurParametre& AConteneur, IFormatter& AFormateur,
                                                             TypeClasseFormatSerialisation, bool) {
  const Int64 Lu = AFormateur.LireInt64();
  Int64 LValeur = 0;
  switch (FGenre) {
  case TypeGenreConversionTickCountRel::gctTickCountAbsolu:
    // The reverse shift with the reader's own clocks: 997000, with its counter at 20000 and UTC at
    // 1000000, becomes 17000, again three seconds before now.
    LValeur = Plus(Lu, Moins(TickCountCourant(), MaintenantEnMillisecondesUtc()));
    break;
  case TypeGenreConversionTickCountRel::gctRelatifAMaintenant: LValeur = Plus(Lu, TickCountCourant()); break;
  }
  // -1 would overflow the remainder of the lowest value, and every value is already its multiple.
  if (FPrecision != 0 && FPrecision != -1) {
    // Half the precision is added before the remainder is cut off. With a precision of 100, 17049
    // becomes 17099 and then 17000, while 17050 becomes 17100.
    LValeur = Plus(LValeur, FPrecision / 2);
    LValeur = Moins(LValeur, LValeur % FPrecision);
  }
  std::memcpy(AConteneur.AdresseValeur(), &LValeur, sizeof(LValeur));
}

bool TSerialisateurParametreTickCountRel::EstCompatibleAvec(ISerialisateurParametre* AAutre) {
  return TSerialisateurParametreRaw::EstCompatibleAvec(AAutre) && MemeClasse(*this, AAutre);
}

void TSerialisateurParametreTickCountRel::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TSerialisateurParametreRaw::Serialiser(AFormateur, AFormat);
  EcrireParametre(AFormateur, FGenre, 0);
  AFormateur.EcrireInt64(FPrecision);
}

void TSerialisateurParametreTickCountRel::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  // Base settings first, then genre and precision, as Serialiser wrote them.
  TSerialisateurParametreRaw::Deserialiser(AFormateur, AFormat);
  LireParametre(AFormateur, FGenre, 0);
  FPrecision = AFormateur.LireInt64();
}

void TSerialisateurParametreTickCountRel::EcrireDescription(IFormatter& AFormateur,
                                                            TypeClasseFormatSerialisation AFormat) {
  TSerialisateurParametreRaw::EcrireDescription(AFormateur, AFormat);
  EcrireElement(AFormateur, u"Genre"_s, [&] { EcrireParametre(AFormateur, FGenre, 0); });
  EcrireElement(AFormateur, u"Precision"_s, [&] { AFormateur.EcrireInt64(FPrecision); });
}

TConteneurParametre* TSerialisateurParametreString::CreerConteneur(const QString& ANom) {
  // The storage must hold a live QString, since the other methods assign to it or clear it; zeroed
  // bytes would not do.
  return new TConteneurParametre(ANom, OperationsDe<QString>());
}

void TSerialisateurParametreString::CopierValeur(const void* ASource, void* ADestination, bool) {
  *static_cast<QString*>(ADestination) = *static_cast<const QString*>(ASource);
}

void TSerialisateurParametreString::EffacerValeur(void* AAdresse, bool) { static_cast<QString*>(AAdresse)->clear(); }

void TSerialisateurParametreString::SerialiserValeur(TConteneurParametre& AConteneur, IFormatter& AFormateur,
                                                     TypeClasseFormatSerialisation, bool) {
  AFormateur.EcrireString(*static_cast<const QString*>(AConteneur.AdresseValeur()));
}

void TSerialisateurParametreString::DeserialiserValeur(TConteneurParametre& AConteneur, IFormatter& AFormateur,
                                                       TypeClasseFormatSerialisation, bool) {
  *static_cast<QString*>(AConteneur.AdresseValeur()) = AFormateur.LireString();
}

TConteneurParametre* TSerialisateurParametreInterface::CreerConteneur(const QString& ANom) {
  return new TConteneurParametre(ANom, OperationsDe<IRef<IInterface>>());
}

void TSerialisateurParametreInterface::CopierValeur(const void* ASource, void* ADestination, bool) {
  // The assignment itself takes a reference to the new interface and drops the former one, so
  // ALiberer has no part here.
  InterfaceEn(ADestination) = *static_cast<const IRef<IInterface>*>(ASource);
}

// Drops the container's reference whatever ALiberer says; the object lives on if others still hold
// it.
void TSerialisateurParametreInterface::EffacerValeur(void* AAdresse, bool) { InterfaceEn(AAdresse) = nullptr; }

void TSerialisateurParametreInterface::SerialiserValeur(TConteneurParametre& AConteneur, IFormatter& AFormateur,
                                                        TypeClasseFormatSerialisation AFormat, bool AEnPlace) {
  const IRef<IInterface>& LValeur = InterfaceEn(AConteneur.AdresseValeur());
  // The whole form writes the object, nil included. In place, only the content goes out, and a nil
  // value writes nothing at all.
  if (!AEnPlace)
    AFormateur.EcrireObjet(LValeur, AFormat);
  else if (LValeur)
    AFormat->Serialiser(LValeur.Get(), AFormateur);
}

void TSerialisateurParametreInterface::DeserialiserValeur(TConteneurParametre& AConteneur, IFormatter& AFormateur,
                                                          TypeClasseFormatSerialisation AFormat, bool AEnPlace) {
  IRef<IInterface>& LValeur = InterfaceEn(AConteneur.AdresseValeur());
  if (AEnPlace) {
    // Nothing is read for nil, so both sides must agree on whether the value is nil; otherwise the
    // following reads start at the wrong place.
    if (LValeur) AFormat->Deserialiser(LValeur.Get(), AFormateur);
    return;
  }
  const IRef<IInterface> Objet = AFormateur.LireObjet(AFormat);
  // An object re-created without automatic freeing would outlive its last reference.
  if (auto* const Interfacable = dynamic_cast<TObjetInterfacable*>(Objet.Get())) Interfacable->Liberer();
  // Stays nil for a nil object. An object that does not answer FGuid also ends as nil, without an
  // exception.
  void* LInterface = nullptr;
  // The interface's IInterface lies at its start: interfaces derive from it alone, without data.
  if (Objet && Objet->QueryInterface(FGuid, &LInterface) != S_OK) LInterface = nullptr;
  // QueryInterface has already counted a reference, which is adopted rather than counted again; a
  // second count would keep the object alive for good. Objet drops its own reference on return.
  LValeur = IRef<IInterface>::Adopter(static_cast<IInterface*>(LInterface));
}

bool TSerialisateurParametreInterface::EstCompatibleAvec(ISerialisateurParametre* AAutre) {
  // Size and alignment do not depend on the GUID, so the GUID and the exact class make the real
  // difference.
  const auto Autre = Interroger<ISerialisateurParametreInterface>(AAutre);
  return TSerialisateurParametre::EstCompatibleAvec(AAutre) && Autre && Autre->GetGuid() == FGuid &&
         MemeClasse(*this, AAutre);
}

void TSerialisateurParametreInterface::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation) {
  AFormateur.EcrireGUID(FGuid);
}

void TSerialisateurParametreInterface::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation) {
  FGuid = AFormateur.LireGUID();
}

void TSerialisateurParametreInterface::EcrireDescription(IFormatter& AFormateur,
                                                         TypeClasseFormatSerialisation AFormat) {
  TSerialisateurParametre::EcrireDescription(AFormateur, AFormat);
  EcrireElement(AFormateur, u"Guid"_s, [&] { AFormateur.EcrireGUID(FGuid); });
}

namespace {

// Returns the pointer slot itself, so that callers can replace or clear the pointer and not just
// reach the object.
TObject*& ObjetEn(void* AAdresse) { return *static_cast<TObject**>(AAdresse); }

}  // namespace

TConteneurParametre* TSerialisateurParametreObject::CreerConteneur(const QString& ANom) {
  // Only a plain pointer is stored, without a reference count: ownership is decided call by call
  // through ALiberer.
  return new TConteneurParametre(ANom, OperationsDe<TObject*>());
}

void TSerialisateurParametreObject::CopierValeur(const void* ASource, void* ADestination, bool ALiberer) {
  TObject* const Source = *static_cast<TObject* const*>(ASource);
  TObject*& Destination = ObjetEn(ADestination);
  // Without this return, copying a value onto itself with ALiberer true would free the object and
  // then store its dead address.
  if (Destination == Source) return;
  if (ALiberer && Destination) Destination->Free();
  // Both places now point to the same object, so at most one of them may later be cleared with
  // ALiberer true.
  Destination = Source;
}

void TSerialisateurParametreObject::EffacerValeur(void* AAdresse, bool ALiberer) {
  TObject*& Objet = ObjetEn(AAdresse);
  if (ALiberer && Objet) Objet->Free();
  // Set to nil in both cases, so clearing the same place again frees nothing.
  Objet = nullptr;
}

void TSerialisateurParametreObject::SerialiserValeur(TConteneurParametre& AConteneur, IFormatter& AFormateur,
                                                     TypeClasseFormatSerialisation AFormat, bool AEnPlace) {
  TObject* const Objet = ObjetEn(AConteneur.AdresseValeur());
  // As for interfaces: the whole form also carries nil, while in place a nil object writes
  // nothing.
  if (!AEnPlace)
    AFormateur.EcrireInstance(Objet, AFormat);
  else if (Objet)
    AFormat->SerialiserObjet(Objet, AFormateur);
}

void TSerialisateurParametreObject::DeserialiserValeur(TConteneurParametre& AConteneur, IFormatter& AFormateur,
                                                       TypeClasseFormatSerialisation AFormat, bool AEnPlace) {
  TObject*& Objet = ObjetEn(AConteneur.AdresseValeur());
  // The whole form replaces the pointer without freeing the former object, so an owned one must be
  // cleared beforehand. In place, the same instance is refilled, which lets every holder of its
  // pointer see the content that came back.
  if (!AEnPlace)
    Objet = AFormateur.LireInstance(AFormat);
  else if (Objet)
    AFormat->DeserialiserObjet(Objet, AFormateur);
}
