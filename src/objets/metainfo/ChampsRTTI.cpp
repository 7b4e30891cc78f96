#include "objets/metainfo/ChampsRTTI.h"

#include "noyau/conteneurs/Comparaisons.h"
#include "objets/metainfo/BaseStringRepr.h"
#include "objets/metainfo/DescriptionTypes.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/DateHeure.h"
#include "plateforme/Format.h"
#include "plateforme/Locale.h"
#include "plateforme/Nombres.h"

#include <cstring>

namespace {

constexpr TChaineRessource SChampInexistant{
    u"Erreur lors de la création de l'index : Champ \"%s\" inexistant ou infos RTTI non renseignées ! : "};
constexpr TChaineRessource SPasDeComparateur{
    u"Erreur lors de la création de l'index : pas de comparateur pour le champ \"%s\""};
constexpr TChaineRessource SChampEnDouble{
    u"Description des champs : le champ \"%s\" figure deux fois (les noms ne diffèrent que par la casse)"};
constexpr TChaineRessource SContenuInvalide{u"<Invalide, exception dans TInfoChamp.StrContenuChamp>"};

Integer ComparerTexteSansCasseNiAccents(const void* A, const void* B) {
  const Integer LResultat =
      ComparerChainesSansCasseNiAccents(*static_cast<const QString*>(A), *static_cast<const QString*>(B));
  return LResultat < 0 ? -1 : (LResultat > 0 ? 1 : 0);
}

const void* Decaler(const void* AAdresse, qsizetype AOctets) { return static_cast<const char*>(AAdresse) + AOctets; }

String TexteValeur(PTypeInfo AType, const void* AValeur);

String TexteElements(PTypeInfo AElement, qsizetype ANombre, const auto& AAdresseElement) {
  QStringList LTextes;
  for (qsizetype I = 0; I < ANombre; ++I)
    LTextes.append(TexteValeur(AElement, AAdresseElement(I)));
  return u'[' + LTextes.join(u',') + u']';
}

// A set without member type lists the ordinals of its bits from 0.
String TexteEnsemble(PTypeInfo AType, const void* AValeur) {
  const PTypeInfo LElement = AType->TypeElement;
  const Int64 LMin = LElement ? LElement->MinValue : 0;
  const Int64 LMax = LElement ? LElement->MaxValue : 8 * Int64{AType->TailleNominale} - 1;
  const Int64 LDecalage = LMin / 8 * 8;
  const auto* LOctets = static_cast<const Byte*>(AValeur);
  QStringList LMembres;
  for (Int64 LOrdinal = LMin; LOrdinal <= LMax; ++LOrdinal) {
    const Int64 LBit = LOrdinal - LDecalage;
    if ((LOctets[LBit / 8] >> (LBit % 8)) & 1)
      LMembres.append(KindDe(LElement) == TTypeKind::tkEnumeration ? NomEnum(LElement, LOrdinal) : IntToStr(LOrdinal));
  }
  return u'[' + LMembres.join(u',') + u']';
}

String TexteReel(PTypeInfo AType, const void* AValeur) {
  if (AType == TypeInfo<TDateTime>()) return DateTimeToStr(*static_cast<const TDateTime*>(AValeur));
  if (AType->TypeReel == TFloatType::ftSingle) return FloatToStr(*static_cast<const float*>(AValeur));
  return FloatToStr(*static_cast<const double*>(AValeur));
}

// The text of a value, as the platform's value holder gives it; arrays as "[a,b]".
String TexteValeur(PTypeInfo AType, const void* AValeur) {
  switch (KindDe(AType)) {
  case TTypeKind::tkInteger: return IntToStr(LireOrdinal(AType, AValeur));
  case TTypeKind::tkEnumeration: return NomEnum(AType, LireOrdinal(AType, AValeur));
  case TTypeKind::tkChar: return QString(QChar(static_cast<char16_t>(LireOrdinal(AType, AValeur))));
  case TTypeKind::tkWChar: return QString(*static_cast<const QChar*>(AValeur));
  case TTypeKind::tkInt64:
    if (AType->MinValue == 0) return QString::number(*static_cast<const UInt64*>(AValeur));
    return IntToStr(*static_cast<const Int64*>(AValeur));
  case TTypeKind::tkFloat: return TexteReel(AType, AValeur);
  case TTypeKind::tkUString: return *static_cast<const QString*>(AValeur);
  case TTypeKind::tkSet: return TexteEnsemble(AType, AValeur);
  case TTypeKind::tkArray:
    return TexteElements(AType->TypeElement, AType->NombreElements, [&](qsizetype I) {
      return Decaler(AValeur, I * static_cast<qsizetype>(AType->TypeElement->Taille));
    });
  case TTypeKind::tkDynArray:
    return TexteElements(AType->TypeElement, AType->LongueurDyn(AValeur),
                         [&](qsizetype I) { return AType->ElementDyn(AValeur, I); });
  case TTypeKind::tkRecord: return u"(record)"_s;
  case TTypeKind::tkUnknown: return u"(empty)"_s;
  default: return u"(inconnu)"_s;
  }
}

QStringList LibellesPositions(PTypeInfo ATableau) {
  QStringList LLibelles;
  if (const PTypeInfo LIndice = ATableau->TypeIndice)
    for (Int64 LOrdinal = LIndice->MinValue; LOrdinal <= LIndice->MaxValue; ++LOrdinal)
      LLibelles.append(NomEnum(LIndice, LOrdinal));
  else
    for (Integer I = 0; I < ATableau->NombreElements; ++I)
      LLibelles.append(IntToStr(I));
  return LLibelles;
}

String Decoration(PTypeInfo AType) {
  if (KindDe(AType) == TTypeKind::tkArray) return Format(u"[%d]"_s, {AType->NombreElements});
  if (KindDe(AType) == TTypeKind::tkDynArray)
    return Format(u"[Dyn(%d)]"_s, {AType->TypeElement ? AType->TypeElement->TailleNominale : -1});
  return {};
}

bool EstTableauOctets(PTypeInfo AType) {
  return KindDe(AType) == TTypeKind::tkDynArray && KindDe(AType->TypeElement) == TTypeKind::tkInteger &&
         AType->TypeElement->TailleNominale == 1;
}

class TParcoursChamps {
public:
  TParcoursChamps(TInfosChamps& AInfos, bool ARecursif) : FInfos(AInfos), FRecursif(ARecursif) {}

  void Parcourir(PTypeInfo AType, TInfoChamp* AParent, const String& APrefixe, Integer ABase) {
    if (KindDe(AType) != TTypeKind::tkRecord) return;
    for (const TChampType& LChamp : AType->Champs) {
      const PTypeInfo LType = LChamp.Type;
      const String LNom = APrefixe + QString::fromUtf8(LChamp.Nom);
      const Integer LOffset = ABase + static_cast<Integer>(LChamp.Offset);
      if (!FRecursif) {
        if (KindDe(LType) != TTypeKind::tkArray || LType->NombreDimensions == 1)
          Ajouter(AParent, LNom + Decoration(LType), LOffset, LType);
        continue;
      }
      TInfoChamp* LInfo = Ajouter(AParent, LNom, LOffset, LType);
      if (KindDe(LType) == TTypeKind::tkRecord)
        Parcourir(LType, LInfo, LNom + u'.', LOffset);
      else if (KindDe(LType) == TTypeKind::tkArray && LType->NombreDimensions == 1 && LType->TypeElement)
        ParcourirElements(LInfo, LType, LNom, LOffset);
      else if (EstTableauOctets(LType) && !LInfo->Comparateur())
        LInfo->SetComparateur(ComparateurDeFonction(TBaseComparer::ComparerBlob));
    }
  }

private:
  void ParcourirElements(TInfoChamp* ATableau, PTypeInfo AType, const String& ANom, Integer AOffset) {
    const QStringList LLibelles = LibellesPositions(AType);
    ATableau->SetValeursEnum(LLibelles);
    const PTypeInfo LElement = AType->TypeElement;
    for (qsizetype I = 0; I < LLibelles.size(); ++I) {
      const String LNomElement = ANom + u'[' + LLibelles[I] + u']';
      const Integer LOffsetElement = AOffset + static_cast<Integer>(I * static_cast<qsizetype>(LElement->Taille));
      TInfoChamp* LInfo = Ajouter(ATableau, LNomElement, LOffsetElement, LElement);
      Parcourir(LElement, LInfo, LNomElement + u'.', LOffsetElement);
    }
  }

  TInfoChamp* Ajouter(TInfoChamp* AParent, const String& ANom, Integer AOffset, PTypeInfo AType) {
    return FInfos.Ajouter(
        std::make_unique<TInfoChamp>(AParent, ANom, AOffset, AType ? AType->TailleNominale : -1, AType));
  }

  TInfosChamps& FInfos;
  bool FRecursif;
};

}  // namespace

TInfoChamp::TInfoChamp(TInfoChamp* AParent, const String& ANom, Integer AOffset, Integer ASize, PTypeInfo ATypeInfo)
    : FNomChamp(ANom),
      FParent(AParent),
      FOffset(AOffset),
      FSize(ASize),
      FTypeInfo(ATypeInfo),
      FTypeKind(KindDe(ATypeInfo)),
      FComparateur(TInfosGlobalesComparateurs::GetInfo(ATypeInfo, ASize)),
      FSerialiseur(TInfosGlobalesSerialiseurs::GetInfo(ATypeInfo, ASize)),
      FStringRepr(TInfosGlobalesStringRepr::GetInfo(ATypeInfo, ASize)) {}

String TInfoChamp::ToString() const {
  return FNomChamp + u" @"_s + IntToStr(FOffset) + u" : "_s + NomTypeKind(FTypeKind);
}

QVariant TInfoChamp::GetValue(const void* AData) const {
  return FTypeInfo ? FTypeInfo->EnVariant(Adresse(AData)) : QVariant();
}

String TInfoChamp::StrContenuChamp(const void* AData) const {
  try {
    if (FStringRepr) return FStringRepr->ToStringRepr(Adresse(AData));
    return TexteValeur(FTypeInfo, Adresse(AData));
  } catch (...) {
    return SContenuInvalide;
  }
}

bool TInfoChamp::CheckValue(const void* AData) const {
  if (FTypeKind != TTypeKind::tkEnumeration) return true;
  const Int64 LOrdinal = LireOrdinal(FTypeInfo, Adresse(AData));
  return LOrdinal >= FTypeInfo->MinValue && LOrdinal <= FTypeInfo->MaxValue;
}

bool TInfoChamp::GetBoolean(const void* APourContenu) const {
  return FTypeInfo == TypeInfo<bool>() && *static_cast<const bool*>(Adresse(APourContenu));
}

void TInfoChamp::SetBoolean(void* APourContenu, bool ADeValeur) const {
  if (FTypeInfo == TypeInfo<bool>()) *static_cast<bool*>(const_cast<void*>(Adresse(APourContenu))) = ADeValeur;
}

Cardinal TInfoChamp::GetCardinal(const void* APourContenu) const {
  return FTypeInfo == TypeInfo<Cardinal>() ? *static_cast<const Cardinal*>(Adresse(APourContenu)) : 0;
}

void TInfoChamp::SetCardinal(void* APourContenu, Cardinal ADeValeur) const {
  if (FTypeInfo == TypeInfo<Cardinal>()) *static_cast<Cardinal*>(const_cast<void*>(Adresse(APourContenu))) = ADeValeur;
}

bool TInfoChamp::Parent_Has_Repr() const {
  for (const TInfoChamp* LParent = FParent; LParent; LParent = LParent->FParent)
    if (LParent->FStringRepr) return true;
  return false;
}

TInfoChamp* TInfosChamps::Ajouter(std::unique_ptr<TInfoChamp> AChamp) {
  const String LCle = TServiceLocale::Minuscules(AChamp->NomChamp());
  if (FChampsParNom.contains(LCle)) throw EListError(SChampEnDouble, {AChamp->NomChamp()});
  TInfoChamp* const LChamp = FChamps.emplace_back(std::move(AChamp)).get();
  FChampsParNom.insert(LCle, LChamp);
  return LChamp;
}

TInfoChamp* TInfosChamps::GetInfoChamp(const TInfosChamps* AInfosChamps, const String& ANomChamp) {
  return AInfosChamps ? AInfosChamps->FChampsParNom.value(TServiceLocale::Minuscules(ANomChamp)) : nullptr;
}

QStringList TInfosChamps::GetNomChamps() const {
  QStringList LNoms;
  for (const auto& LChamp : FChamps)
    LNoms.append(LChamp->NomChamp());
  return LNoms;
}

QList<TInfoChamp*> TInfosChamps::Filtrer(TypeModeFiltreChamps AFiltre) const {
  QList<TInfoChamp*> LChamps;
  for (const auto& LChamp : FChamps)
    if (AFiltre == TypeModeFiltreChamps::mfRaw ||
        (!LChamp->Parent_Has_Repr() && (LChamp->StringRepr() || LChamp->TypeKind() != TTypeKind::tkRecord)))
      LChamps.append(LChamp.get());
  return LChamps;
}

QStringList TInfosChamps::NomsChamps(TypeModeFiltreChamps AFiltre) const {
  QStringList LNoms;
  for (const TInfoChamp* LChamp : Filtrer(AFiltre))
    LNoms.append(LChamp->ToString());
  return LNoms;
}

QStringList TInfosChamps::StrContenuSimple(const void* AData, TypeModeFiltreChamps AFiltre) const {
  QStringList LContenus;
  for (const TInfoChamp* LChamp : Filtrer(AFiltre))
    LContenus.append(LChamp->StrContenuChamp(AData));
  return LContenus;
}

QList<TValueAffichable> TInfosChamps::GetValuesAffichables(const void* AData, TypeModeFiltreChamps AFiltre) const {
  QList<TValueAffichable> LValeurs;
  for (const TInfoChamp* LChamp : Filtrer(AFiltre))
    LValeurs.append({LChamp->StrContenuChamp(AData), LChamp->GetValue(AData)});
  return LValeurs;
}

QStringList TInfosChamps::ContenuInexistant(TypeModeFiltreChamps AFiltre) const {
  return QStringList(Filtrer(AFiltre).size(), u"<>"_s);
}

String TInfosChamps::ToString() const {
  String LTexte;
  for (const auto& LChamp : FChamps)
    LTexte += LChamp->ToString() + u"; "_s;
  return LTexte;
}

std::unique_ptr<TInfosChamps> CreerInfosChamps(PTypeInfo ATypeInfo, bool ARecursif) {
  auto LInfos = std::make_unique<TInfosChamps>();
  TParcoursChamps(*LInfos, ARecursif).Parcourir(ATypeInfo, nullptr, String(), 0);
  return LInfos;
}

TComparateurChamps::TComparateurChamps(const QStringList& AChamps, const TInfosChamps* AInfosChamps) {
  for (String LNom : AChamps) {
    const bool LInverse = LNom.startsWith(u'!');
    if (LInverse) LNom.remove(0, 1);
    const bool LSansCasseNiAccents = LNom.endsWith(u'^');
    if (LSansCasseNiAccents) LNom.chop(1);
    TInfoChamp* const LChamp = TInfosChamps::GetInfoChamp(AInfosChamps, LNom);
    if (!LChamp) throw EExceptionErreurCreationIndex(SChampInexistant, {LNom});
    const bool LChaine = LChamp->TypeKind() == TTypeKind::tkUString || LChamp->TypeKind() == TTypeKind::tkString;
    IRef<IComparateurNonType> LComparateur =
        LSansCasseNiAccents && LChaine ? ComparateurDeFonction(ComparerTexteSansCasseNiAccents) : LChamp->Comparateur();
    if (!LComparateur) throw EExceptionErreurCreationIndex(SPasDeComparateur, {LNom});
    FComparateurs.push_back({LChamp, LChamp->Offset(), std::move(LComparateur), LInverse});
  }
}

TComparateurChamps::TComparateurChamps(const QList<TInfoChamp*>& ATableauChamps) {
  for (TInfoChamp* const LChamp : ATableauChamps) {
    if (!LChamp || !LChamp->Comparateur())
      throw EExceptionErreurCreationIndex(SPasDeComparateur, {LChamp ? LChamp->NomChamp() : String()});
    FComparateurs.push_back({LChamp, LChamp->Offset(), LChamp->Comparateur(), false});
  }
}

Integer TComparateurChamps::ComparerArticles(const void* ARecord1, const void* ARecord2, Integer ALevel) const {
  const std::size_t LNombre = ALevel <= 0 ? FComparateurs.size() : static_cast<std::size_t>(ALevel);
  for (std::size_t I = 0; I < LNombre; ++I) {
    const TypeComparateur& LEtape = FComparateurs[I];
    const Integer LResultat =
        LEtape.FComparateur->Comparer(Decaler(ARecord1, LEtape.FOffset), Decaler(ARecord2, LEtape.FOffset));
    if (LResultat != 0) return LEtape.FInverse ? -LResultat : LResultat;
  }
  return 0;
}

QList<TInfoChamp*> TComparateurChamps::GetChamps() const {
  QList<TInfoChamp*> LChamps;
  for (const TypeComparateur& LEtape : FComparateurs)
    LChamps.append(LEtape.FField);
  return LChamps;
}

String TComparateurChamps::ToString() const {
  QStringList LNoms;
  for (const TypeComparateur& LEtape : FComparateurs)
    LNoms.append((LEtape.FInverse ? u"!"_s : String()) + LEtape.FField->NomChamp());
  return u'[' + LNoms.join(u", "_s) + u']';
}
