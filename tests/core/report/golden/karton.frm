<?xml version="1.0" encoding="ISO-8859-1" ?>
<root>
   <layout-master-set>
   <simple-page-master
     page-master-name="PAGE0"
     page-height="380MM"
     page-width="210MM">
</simple-page-master>
</layout-master-set>
<page-sequence>
<sequence-specification-single page-master-name="PAGE0">
<flow section-name="xsl-body">
<block ID="Fejlec" top="0" left="0" width="645" height="50" minspace="0" repeatnewpage="TRUE" border-width="0">
<block  top="4" left="4" width="180" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[CEGNEV]
</inline-sequence>
</block>
<block  top="4" left="200" width="240" height="24" border-width="0">
<inline-sequence font-family="Arial" font-size="14" font-wight="bold"  text-align="center">
Partnerkarton – vevõk
</inline-sequence>
</block>
<block  top="4" left="560" width="60" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="right">
[PageNo]
</inline-sequence>
</block>
</block>
<block ID="Lablec" top="50" left="0" width="645" height="20" minspace="0" repeatnewpage="FALSE" border-width="1">
<block  top="2" left="4" width="200" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
Folytatás
</inline-sequence>
</block>
</block>
<block ID="OsszesFej" top="70" left="0" width="645" height="30" minspace="0" repeatnewpage="TRUE" border-width="0">
<block  top="4" left="4" width="200" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[IDOSZAK]
</inline-sequence>
</block>
</block>
<block ID="PartnerFej" top="100" left="0" width="645" height="20" minspace="30" repeatnewpage="TRUE" border-width="0">
<block  top="2" left="4" width="60" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
Partner:
</inline-sequence>
</block>
<block  top="2" left="70" width="80" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[PAZON]
</inline-sequence>
</block>
<block  top="2" left="160" width="200" height="16" border-width="0">
<inline-sequence font-family="Arial" font-size="9" font-style="italic"  font-decoration="underline"  text-align="left">
[PNEV]
</inline-sequence>
</block>
</block>
<block ID="Sor" top="120" left="0" width="645" height="18" minspace="0" border-width="0">
<block  top="1" left="20" width="90" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[BIZSZAM]
</inline-sequence>
</block>
<block  top="1" left="120" width="100" height="16" border-width="1">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="right">
[FT]
</inline-sequence>
</block>
<block  top="1" left="230" width="40" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="center">
[DB]
</inline-sequence>
</block>
<block  top="1" left="280" width="200" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[MEGJ]
</inline-sequence>
</block>
</block>
<block ID="PartnerLab" top="138" left="0" width="645" height="22" minspace="0" repeatnewpage="TRUE" border-width="0">
<block  top="2" left="120" width="100" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="right">
[PFT]
</inline-sequence>
</block>
<block  top="2" left="230" width="40" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[PDB]
</inline-sequence>
</block>
<block  top="2" left="300" width="200" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[PPNEV]
</inline-sequence>
</block>
</block>
<block ID="OsszesLab" top="160" left="0" width="645" height="25" minspace="0" repeatnewpage="TRUE" border-width="0">
<block  top="2" left="120" width="100" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="right">
[OFT]
</inline-sequence>
</block>
<block  top="2" left="230" width="40" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[ODB]
</inline-sequence>
</block>
</block>
</flow>
</sequence-specification-single>
</page-sequence>
</root>
