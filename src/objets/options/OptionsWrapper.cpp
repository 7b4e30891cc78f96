#include "objets/options/OptionsWrapper.h"

#include "noyau/conteneurs/EncodageSetOf.h"
#include "noyau/fichiers/FichierCorrompu.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "noyau/fichiers/RepertoireInterneApplication.h"
#include "objets/proprietes/SauvegardeurXML.h"
#include "objets/xml/XMLUtils.h"
#include "plateforme/DateHeure.h"
#include "plateforme/Format.h"
#include "plateforme/Locale.h"
#include "plateforme/MessagesRtl.h"
#include "plateforme/Nombres.h"
#include "plateforme/Possession.h"

#include <QDir>
#include <QFile>

namespace {

using TypeValeurProp = TProprietes::TypeValeurProp;
using enum TProprietes::TypeTypeProp;

TOptionsWrapper::TQuestion& QuestionLecture() {
  static TOptionsWrapper::TQuestion LQuestion;
  return LQuestion;
}

QList<TFabriqueOptionsWrapper>& WrappersRecenses() {
  static QList<TFabriqueOptionsWrapper> LListe;
  return LListe;
}

TAutreInfo InfoEnum(const String& ADescription, PTypeInfo ATypeEnum) {
  TAutreInfo LInfo{ADescription, {}, {}, 0};
  if (!ATypeEnum) return LInfo;
  LInfo.StrDuType = NomType(ATypeEnum);
  LInfo.MinEnum = Integer(ATypeEnum->MinValue);
  for (const char* LNom : ATypeEnum->NomsEnum)
    LInfo.ListeEnum.append(String::fromUtf8(LNom));
  return LInfo;
}

}  // namespace

template <class T>
void TOptionsWrapper::Declarer(const String& APathProp, T& AVal, T& AValDefaut, TAutreInfo AInfo, bool ARelire) {
  FCourant.Lier(APathProp, AVal, ARelire ? TProprietes::TypeSensLiaison::sLire : TProprietes::TypeSensLiaison::sEcrire);
  if (ARelire) return;
  FDefaut.Lier(APathProp, AValDefaut, TProprietes::TypeSensLiaison::sEcrire);
  FInfos.append({APathProp, std::move(AInfo)});
}

template <class T>
requires TypeOptionSimple<T>
void TOptionsWrapper::DeclarerOption(const String& APathProp, T& AVal, T& AValDefaut, const String& ADescription,
                                     bool ARelire) {
  Declarer(APathProp, AVal, AValDefaut, {ADescription, {}, {}, 0}, ARelire);
}

template void TOptionsWrapper::DeclarerOption(const String&, Integer&, Integer&, const String&, bool);
template void TOptionsWrapper::DeclarerOption(const String&, Cardinal&, Cardinal&, const String&, bool);
template void TOptionsWrapper::DeclarerOption(const String&, Int64&, Int64&, const String&, bool);
template void TOptionsWrapper::DeclarerOption(const String&, double&, double&, const String&, bool);
template void TOptionsWrapper::DeclarerOption(const String&, TDateTime&, TDateTime&, const String&, bool);
template void TOptionsWrapper::DeclarerOption(const String&, String&, String&, const String&, bool);
template void TOptionsWrapper::DeclarerOption(const String&, bool&, bool&, const String&, bool);

void TOptionsWrapper::DeclarerOptionEnum(const String& APathProp, Byte& AVal, Byte& AValDefaut,
                                         const String& ADescription, PTypeInfo ATypeEnum, bool ARelire) {
  const auto LMode = ARelire ? TProprietes::TypeSensLiaison::sLire : TProprietes::TypeSensLiaison::sEcrire;
  FCourant.LierEnum(APathProp, AVal, LMode);
  if (ARelire) return;
  FDefaut.LierEnum(APathProp, AValDefaut, LMode);
  FInfos.append({APathProp, InfoEnum(ADescription, ATypeEnum)});
}

void TOptionsWrapper::DeclarerOptionSet(const String& APathProp, void* AVal, void* AValDefaut,
                                        const String& ADescription, Integer ATaille, PTypeInfo ATypeSet, bool ARelire) {
  const auto LMode = ARelire ? TProprietes::TypeSensLiaison::sLire : TProprietes::TypeSensLiaison::sEcrire;
  FCourant.LierSet(APathProp, AVal, ATaille, LMode);
  if (ARelire) return;
  FDefaut.LierSet(APathProp, AValDefaut, ATaille, LMode);
  TAutreInfo LInfo = InfoEnum(ADescription, ATypeSet ? ATypeSet->TypeElement : nullptr);
  if (ATypeSet) LInfo.StrDuType = NomType(ATypeSet);
  FInfos.append({APathProp, std::move(LInfo)});
}

void TOptionsWrapper::DeclarerOptionSet(const String& APathProp, void* AVal, void* AValDefaut,
                                        const String& ADescription, PTypeInfo ATypeSet, bool ARelire) {
  TBytes LOctets = ATypeSet->OctetsEnsemble(AVal);
  TBytes LOctetsDefaut = ATypeSet->OctetsEnsemble(AValDefaut);
  DeclarerOptionSet(APathProp, LOctets.data(), LOctetsDefaut.data(), ADescription, Integer(LOctets.size()),
                    ATypeSet->TypeElement ? ATypeSet : nullptr, ARelire);
  if (ARelire) ATypeSet->AffecterOctetsEnsemble(AVal, LOctets);
}

void TOptionsWrapper::DeclarerSousOptions(const String& APathProp) {
  for (TProprietes* LProps : {&FCourant, &FDefaut})
    if (!LProps->ProprieteExiste(APathProp))
      LProps->Ajouter(APathProp, TypeValeurProp::DepuisProprietes(std::make_shared<TProprietes>()));
}

void TOptionsWrapper::Vider() {
  FCourant.Vider();
  FDefaut.Vider();
  FInfos.clear();
}

void TOptionsWrapper::Actualiser() {
  Vider();
  DeclarerOptions(false);
}

String TOptionsWrapper::GetNomFichier() const {
  static const String LDossier = GetRepertoireInterneApplication({});
  return LDossier + FNom + u".xml"_s;
}

void TOptionsWrapper::DefinirQuestionLecture(TQuestion AQuestion) { QuestionLecture() = std::move(AQuestion); }

bool TOptionsWrapper::ChargerFichier(const String& AFichier) {
  const String LFichier = AFichier.isEmpty() ? GetNomFichier() : AFichier;
  if (!QFileInfo::exists(LFichier)) return false;
  if (TLigneDeCommande::ParamCount() == 0) {
    const TQuestion& LQuestion = QuestionLecture();
    if (!LQuestion || !LQuestion(Format(OptionsWrapper_RS_QuestionRelease_S, {ClassName()}))) return false;
  }
  // Read first: a file that cannot be read is no damaged file and stays.
  QFile LFlux(LFichier);
  if (!LFlux.open(QIODevice::ReadOnly)) throw EFOpenError(SFOpenErrorEx, {LFichier, LFlux.errorString()});
  const TBytes LOctets = LFlux.readAll();
  LFlux.close();
  try {
    const IDOMDocument LDocument = IDOMDocument::DepuisOctets(LOctets);
    LireXML(LDocument.documentElement());
  } catch (const EDOMParseError& E) {
    MettreFichierDeCote(LFichier, E.Message());
    return false;
  } catch (const EExceptionPropriete& E) {
    MettreFichierDeCote(LFichier, E.Message());
    return false;
  } catch (const EConvertError& E) {
    MettreFichierDeCote(LFichier, E.Message());
    return false;
  } catch (const EStringListError& E) {
    MettreFichierDeCote(LFichier, E.Message());
    return false;
  }
  return true;
}

void TOptionsWrapper::SauverFichier() {
  try {
    const IDOMDocument LDocument = TXMLUtils::NouveauDocumentAvecRacine(u"Options"_s);
    EcrireXML(LDocument.documentElement());
    const String LFichier = GetNomFichier();
    QDir().mkpath(LFichier.left(LFichier.lastIndexOf(u'/')));
    TXMLUtils::SauverDocument(LDocument, LFichier);
  } catch (const std::exception&) {
    // Saving the developer options is best effort.
  }
}

void TOptionsWrapper::SupprimerFichier() { QFile::remove(GetNomFichier()); }

void TOptionsWrapper::EcrireXML(const IDOMNode& ANode) { TSauvegardeurXML::EcrireXML(FCourant, ANode); }

void TOptionsWrapper::LireXML(const IDOMNode& ANode) {
  TSauvegardeurXML::LireXML(FCourant, ANode);
  RelierOptions();
}

Integer TOptionsWrapper::NbOptions() const {
  Integer LNombre = 0;
  for (TEnumerateurProprietes LEnum = FCourant.GetEnumerator(); LEnum.MoveNext();)
    ++LNombre;
  return LNombre;
}

void TOptionsWrapper::GetOptionNumero(Integer AIndice, String& APath, TypeValeurProp& AValeur) const {
  Integer LPosition = 0;
  for (TEnumerateurProprietes LEnum = FCourant.GetEnumerator(); LEnum.MoveNext(); ++LPosition)
    if (LPosition == AIndice) {
      const TProprietes::TypeCoupleEnumere LCouple = LEnum.Current();
      APath = LCouple.PathProp;
      AValeur = LCouple.ValeurProp;
      return;
    }
  APath.clear();
  AValeur = TypeValeurProp();
}

String TOptionsWrapper::GetNomOption(Integer AIndice) const {
  String LPath;
  TypeValeurProp LValeur;
  GetOptionNumero(AIndice, LPath, LValeur);
  return LPath;
}

const TAutreInfo* TOptionsWrapper::TrouverInfo(const String& APath) const {
  for (const auto& [LPath, LInfo] : FInfos)
    if (AnsiSameText(LPath, APath)) return &LInfo;
  return nullptr;
}

String TOptionsWrapper::GetDescriptionOption(Integer AIndice) const {
  const TAutreInfo* const LInfo = TrouverInfo(GetNomOption(AIndice));
  return LInfo ? LInfo->Description : String();
}

String TOptionsWrapper::GetTypeOption(Integer AIndice) const {
  String LPath;
  TypeValeurProp LValeur;
  GetOptionNumero(AIndice, LPath, LValeur);
  const TAutreInfo* const LInfo = TrouverInfo(LPath);
  if (LInfo && !LInfo->StrDuType.isEmpty()) return LInfo->StrDuType;
  switch (LValeur.TypeProp) {
  case tvInteger: return u"Integer"_s;
  case tvCardinal: return u"Cardinal"_s;
  case tvInt64: return u"Int64"_s;
  case tvDouble: return u"Double"_s;
  case tvString: return u"STRING"_s;
  case tvBoolean: return u"Boolean"_s;
  case tvProprietes: return u"Proprietes"_s;
  case tvSet: return u"Set"_s;
  case tvBlob: return u"Blob"_s;
  case tvTDateTime: return u"TDateTime"_s;
  }
  return {};
}

String TOptionsWrapper::GetValeurEnTexte(Integer AIndice) const {
  String LPath;
  TypeValeurProp LValeur;
  GetOptionNumero(AIndice, LPath, LValeur);
  const TAutreInfo* const LInfo = TrouverInfo(LPath);
  const QStringList LNoms = LInfo ? LInfo->ListeEnum : QStringList();
  const Integer LMin = LInfo ? LInfo->MinEnum : 0;
  switch (LValeur.TypeProp) {
  case tvInteger: {
    const Int64 LPosition = Int64(LValeur.VInteger) - LMin;
    if (LPosition >= 0 && LPosition < LNoms.size()) return LNoms[LPosition];
    return IntToStr(LPosition);
  }
  case tvCardinal: return String::number(LValeur.VCardinal);
  case tvInt64: return IntToStr(LValeur.VInt64);
  case tvDouble: return FloatToStr(LValeur.VDouble);
  case tvString: return LValeur.EnString();
  case tvBoolean: return LValeur.VBoolean ? u"TRUE"_s : u"FALSE"_s;
  case tvProprietes: return u"..."_s;
  case tvSet: {
    TypeSetOfByte LSet;
    LSet.Octets = LValeur.VSet;
    if (LNoms.isEmpty()) {
      String LTexte;
      TEncodageSetOf::EncoderSetOfEnCHaine(LTexte, LSet);
      return LTexte;
    }
    QStringList LMembres;
    for (Integer I = 0; I < 256; ++I)
      if (LSet.Contient(Byte(I))) LMembres.append(I < LNoms.size() && I - LMin >= 0 ? LNoms[I - LMin] : IntToStr(I));
    return u'[' + LMembres.join(u", "_s) + u']';
  }
  case tvBlob: return u"Blob"_s;
  case tvTDateTime: return DateToStr(LValeur.VTDateTime);
  }
  return {};
}

bool TOptionsWrapper::EstValeurParDefaut(Integer AIndice) const {
  String LPath;
  TypeValeurProp LValeur;
  GetOptionNumero(AIndice, LPath, LValeur);
  return LValeur == FDefaut.GetAvecException(LPath);
}

bool TOptionsWrapper::ModifierOption(Integer AIndice, TObject* AFiche) {
  String LPath;
  TypeValeurProp LValeur;
  GetOptionNumero(AIndice, LPath, LValeur);
  if (LValeur.TypeProp == tvBoolean) {
    FCourant.Affecter(LPath, TypeValeurProp::DepuisBoolean(!LValeur.VBoolean));
    return true;
  }
  if (!FSaisie) return true;
  const TAutreInfo* const LInfo = TrouverInfo(LPath);
  const String LCaption = Format(OptionsWrapper_RS_Modification_SS, {LPath, GetTypeOption(AIndice)});
  if (FSaisie->SaisirValeur(LValeur, LCaption, AFiche, LInfo ? LInfo->ListeEnum : QStringList(),
                            LInfo ? LInfo->MinEnum : 0))
    FCourant.Affecter(LPath, LValeur);
  return true;
}

bool TOptionsWrapper::RetablirValeurParDefaut(Integer AIndice) {
  const String LPath = GetNomOption(AIndice);
  FCourant.Affecter(LPath, FDefaut.GetAvecException(LPath));
  return true;
}

void RecenserOptionsWrapper(TFabriqueOptionsWrapper AFabrique) { WrappersRecenses().append(AFabrique); }

void ChargerOptionsAuDemarrage() {
  const QList<TFabriqueOptionsWrapper> LFabriques = std::exchange(WrappersRecenses(), {});
  for (const TFabriqueOptionsWrapper LFabrique : LFabriques) {
    const TPossede LWrapper(LFabrique());
    LWrapper->ChargerFichier();
  }
}
