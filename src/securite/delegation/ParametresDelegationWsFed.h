#pragma once
// The settings of one WS-Federation provider (a security token service): its configuration record, and
// what its federation metadata tell (login URL, claims, signing certificates). They also write the
// relying-party side of a federation metadata document.

#include "securite/delegation/InterpreteurMetadataWsFed.h"
#include "securite/delegation/ParametresDelegationAvecMetadata.h"

struct IParametresDelegationAuthentificationWsFed : IParametresDelegationAuthentification {
  static constexpr TGUID IID = TGUID::De("{67A64576-E12E-4A8C-80A4-8CEE5082A9E3}");

  virtual TypeParamAuthWsFed GetParamAuthWsFed() = 0;
  // A new metadata URL is handed to the file-update manager; an empty one forgets the metadata.
  virtual void SetParamAuthWsFed(const TypeParamAuthWsFed& AParam) = 0;
  virtual QList<IRef<ICertificat>> GetCertificats() = 0;
  virtual TypeStatutContactServeur GetServeurContacte() = 0;
  // The claim that carries the unique identifier.
  virtual String GetClaimIdentifiant() = 0;
  virtual void SetClaimIdentifiant(const String& AClaim) = 0;
  // An operation of the hosting program; does nothing in this program.
  virtual void TraitementHote() = 0;

protected:
  ~IParametresDelegationAuthentificationWsFed() = default;
};

class TParametresDelegationWsFed final
    : public TParametresDelegationAvecMetadata<TParametresDelegationWsFed, IParametresDelegationAuthentificationWsFed> {
  NORVIK_CLASSE_PARAMETRES_DELEGATION(TParametresDelegationWsFed, TParametresDelegationAuthentification);

  static constexpr char16_t CFormatFichier[] = u"federationmetadata_%s.xml";
  static constexpr char16_t CNomParDefaut[] = u"ADFS";

  TParametresDelegationWsFed(const TGUID& AId, const String& ANom, const TGUID& AIdSourceIdentifiant,
                             const IRef<IAccesseurEspacesModesDeLogin>& AAccesseur,
                             const IRef<IDossierSpecial>& ADossier,
                             const IRef<IGestionnaireMiseAjourFichiers>& AGestionnaire,
                             const IRef<IFournisseurUrlSecondaires>& AFournisseurUrls);

  TypeParamAuthWsFed GetParamAuthWsFed() override { return FParam; }
  void SetParamAuthWsFed(const TypeParamAuthWsFed& AParam) override;
  String GetClaimIdentifiant() override;
  void SetClaimIdentifiant(const String& AClaim) override;
  void TraitementHote() override {}

  // A RoleDescriptor of the application service type: its passive requestor endpoints, the encryption key
  // when ACertificat is given, and the claims requested.
  void AlimenterMetadata(const IDOMNode& ANoeudPere, ICertificat* ACertificat) override;

  bool GetAccesInviteSansDelegation() override { return FParam.AccesInviteSansWsFed; }
  void SetAccesInviteSansDelegation(bool AAcces) override { FParam.AccesInviteSansWsFed = AAcces; }
  bool EstLoginDirect() override { return FParam.LoginDirect && FParam.DirectToutLeTemps; }
  // Withdraws the metadata from the manager and deletes the local copy.
  void Supprimer() override;
  // The same metadata URL.
  bool EstMemeFournisseur(IParametresDelegationAuthentification* AAutre) override;
  // The configuration, filters compared as sets; neither the thumbprint, the entity id, the claims nor the
  // login URL.
  bool EstEgal(IParametresDelegationAuthentification* AAutre) override;
  void CopierDepuis(IParametresDelegationAuthentification* ASource) override;
  void EcrireXML(const IDOMNode& ANoeud, bool AComplet) override;
  // All or nothing: a record that does not read (a "Type" that is not a number) leaves it as it was.
  bool LireXML(const IDOMNode& ANoeud, Integer AVersion) override;
  // The common part, then the record as the XML text of a document "WsFed".
  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;

protected:
  ~TParametresDelegationWsFed() override = default;

  void LireMetadata() override;

private:
  TypeParamAuthWsFed FParam;
};

// Declares the class so that such settings can be received.
void DeclarerMetaInfosParametresDelegationWsFed();
