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
<flow section-name="xsl-body">
<block ID="WHeader1" top="0" left="0" width="616" height="208" minspace="0" repeatnewpage="FALSE" border-width="0">
<block  top="4" left="4" width="60" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
Feladó:
</inline-sequence>
</block>
<block  top="4" left="70" width="260" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFCEGNEV]
</inline-sequence>
</block>
<block  top="20" left="70" width="260" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFCEGVAROS]
</inline-sequence>
</block>
<block  top="36" left="70" width="260" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFCEGUTCA]
</inline-sequence>
</block>
<block  top="52" left="70" width="260" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFCEGIRSZ]
</inline-sequence>
</block>
<block  top="76" left="300" width="60" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
Címzett:
</inline-sequence>
</block>
<block  top="76" left="370" width="240" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFPNEV1]
</inline-sequence>
</block>
<block  top="92" left="370" width="240" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFPVAROS]
</inline-sequence>
</block>
<block  top="108" left="370" width="240" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFPCIM]
</inline-sequence>
</block>
<block  top="124" left="370" width="240" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFPIRSZ]
</inline-sequence>
</block>
<block  top="148" left="4" width="60" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
Vevõkód:
</inline-sequence>
</block>
<block  top="148" left="70" width="100" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFPAZON]
</inline-sequence>
</block>
<block  top="168" left="4" width="600" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
Tárgy:Pénzügyi egyeztetés, a beérkezett kiegyenlítések könyvelésérõl és az aktuális nyitott tételekrõl
</inline-sequence>
</block>
<block  top="184" left="4" width="60" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
idõszak:
</inline-sequence>
</block>
<block  top="184" left="70" width="200" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFIDOSZAK]
</inline-sequence>
</block>
</block>
<block ID="WHeader2" top="208" left="0" width="616" height="56" minspace="0" repeatnewpage="FALSE" border-width="0">
<block  top="2" left="4" width="600" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFCIM1]
</inline-sequence>
</block>
<block  top="18" left="4" width="600" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFCIM2]
</inline-sequence>
</block>
<block  top="36" left="4" width="110" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFOSZLOP1]
</inline-sequence>
</block>
<block  top="36" left="110" width="110" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFOSZLOP2]
</inline-sequence>
</block>
<block  top="36" left="230" width="110" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFOSZLOP3]
</inline-sequence>
</block>
<block  top="36" left="350" width="110" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFOSZLOP4]
</inline-sequence>
</block>
<block  top="36" left="470" width="110" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFOSZLOP5]
</inline-sequence>
</block>
</block>
<block ID="WDetail1" top="264" left="0" width="616" height="18" minspace="0" border-width="0">
<block  top="1" left="4" width="110" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFSOR1]
</inline-sequence>
</block>
<block  top="1" left="110" width="110" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFSOR2]
</inline-sequence>
</block>
<block  top="1" left="230" width="110" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFSOR3]
</inline-sequence>
</block>
<block  top="1" left="350" width="110" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFSOR4]
</inline-sequence>
</block>
<block  top="1" left="470" width="110" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFSOR5]
</inline-sequence>
</block>
</block>
<block ID="WFooter2" top="282" left="0" width="616" height="24" minspace="0" repeatnewpage="TRUE" border-width="0">
<block  top="2" left="4" width="100" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFOSSZESEN]
</inline-sequence>
</block>
<block  top="2" left="110" width="110" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFOSSZEG]
</inline-sequence>
</block>
</block>
<block ID="WFooter1" top="306" left="0" width="616" height="82" minspace="0" repeatnewpage="TRUE" border-width="0">
<block  top="12" left="4" width="70" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
Budapest,
</inline-sequence>
</block>
<block  top="12" left="76" width="100" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFFELDOLGDAT]
</inline-sequence>
</block>
<block  top="44" left="380" width="200" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
................................
</inline-sequence>
</block>
<block  top="60" left="410" width="160" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
Gazdasági Igazgató
</inline-sequence>
</block>
</block>
</flow>
</page-sequence>
</root>
