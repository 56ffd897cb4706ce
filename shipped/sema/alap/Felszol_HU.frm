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
<block ID="WHeader1" top="0" left="0" width="616" height="204" minspace="0" repeatnewpage="TRUE" border-width="0">
<block  top="4" left="4" width="400" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFCEGNEV]
</inline-sequence>
</block>
<block  top="20" left="4" width="400" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFCEGCIM]
</inline-sequence>
</block>
<block  top="36" left="4" width="400" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFBANK]
</inline-sequence>
</block>
<block  top="60" left="300" width="300" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFDPARTNEV]
</inline-sequence>
</block>
<block  top="76" left="300" width="310" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFPARTCIM]
</inline-sequence>
</block>
<block  top="92" left="4" width="1" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="1" text-align="left">
[WFDPARTIRSZ]
</inline-sequence>
</block>
<block  top="92" left="6" width="1" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="1" text-align="left">
[WFDPARTVAROS]
</inline-sequence>
</block>
<block  top="92" left="8" width="1" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="1" text-align="left">
[WFDPARTUTCA]
</inline-sequence>
</block>
<block  top="94" left="300" width="100" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFDPAZON]
</inline-sequence>
</block>
<block  top="116" left="4" width="600" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
----------------------------------------------------------------------------------------------------
</inline-sequence>
</block>
<block  top="132" left="4" width="600" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
FELSZÓLÍTÓ LEVÉL
</inline-sequence>
</block>
<block  top="148" left="4" width="600" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
Nyílvántartásunk szerint Önnel kapcsolatban a következõ követeléseink állnak fenn.
</inline-sequence>
</block>
<block  top="164" left="4" width="600" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
Kérjük a szükséges intézkedéseket tegyék meg,
</inline-sequence>
</block>
<block  top="184" left="4" width="100" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
Bizonylat
</inline-sequence>
</block>
<block  top="184" left="150" width="100" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
Bizonylat kelte
</inline-sequence>
</block>
<block  top="184" left="250" width="100" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
Esedékesség
</inline-sequence>
</block>
<block  top="184" left="380" width="100" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
Követelésünk
</inline-sequence>
</block>
</block>
<block ID="WDetail1" top="204" left="0" width="616" height="18" minspace="0" border-width="0">
<block  top="1" left="4" width="66" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[BIZSZAM]
</inline-sequence>
</block>
<block  top="1" left="70" width="78" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[EBIZSZAM]
</inline-sequence>
</block>
<block  top="1" left="250" width="66" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[DATUM2]
</inline-sequence>
</block>
<block  top="1" left="330" width="66" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[DATUM3]
</inline-sequence>
</block>
<block  top="1" left="380" width="66" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[TEGY]
</inline-sequence>
</block>
<block  top="1" left="480" width="66" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[PENZNEM]
</inline-sequence>
</block>
</block>
<block ID="WFooter1" top="222" left="0" width="616" height="106" minspace="0" repeatnewpage="TRUE" border-width="0">
<block  top="4" left="4" width="600" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
----------------------------------------------------------------------------------------------------
</inline-sequence>
</block>
<block  top="20" left="4" width="80" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
Összesen:
</inline-sequence>
</block>
<block  top="20" left="380" width="90" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFOSSZEG]
</inline-sequence>
</block>
<block  top="44" left="4" width="300" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFKELT]
</inline-sequence>
</block>
<block  top="66" left="400" width="180" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
...............................
</inline-sequence>
</block>
<block  top="82" left="450" width="100" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
aláírás
</inline-sequence>
</block>
</block>
</flow>
</page-sequence>
</root>
