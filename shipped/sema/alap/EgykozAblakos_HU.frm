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
<block ID="WHeader1" top="0" left="0" width="616" height="252" minspace="0" repeatnewpage="TRUE" border-width="0">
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
<block  top="76" left="300" width="80" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFDPARTIRSZ]
</inline-sequence>
</block>
<block  top="92" left="300" width="300" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFDPARTVAROS]
</inline-sequence>
</block>
<block  top="108" left="300" width="300" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFDPARTUTCA]
</inline-sequence>
</block>
<block  top="126" left="300" width="100" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFDPAZON]
</inline-sequence>
</block>
<block  top="148" left="4" width="600" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
----------------------------------------------------------------------------------------------------
</inline-sequence>
</block>
<block  top="164" left="4" width="600" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
EGYENLEG KÖZLÕ LEVÉL (Nem fizetési felszólítás )
</inline-sequence>
</block>
<block  top="180" left="4" width="600" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
Nyílvántartásunk szerint Önnel kapcsolatban a következõ követeléseink és tartozásaink
</inline-sequence>
</block>
<block  top="196" left="4" width="600" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
állnak fenn, ha eltérést találnak azt felénk jelezzék, valamint kérjük a szükséges pénzügyi  
</inline-sequence>
</block>
<block  top="212" left="4" width="600" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
intézkedéseket tegyék meg,
</inline-sequence>
</block>
<block  top="232" left="4" width="100" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
Bizonylat
</inline-sequence>
</block>
<block  top="232" left="150" width="100" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
Teljesítés
</inline-sequence>
</block>
<block  top="232" left="220" width="100" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
Kelte
</inline-sequence>
</block>
<block  top="232" left="290" width="100" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
Esedékesség
</inline-sequence>
</block>
<block  top="232" left="360" width="100" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
Követelésünk
</inline-sequence>
</block>
<block  top="232" left="460" width="100" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
Tartozásunk
</inline-sequence>
</block>
</block>
<block ID="WDetail1" top="252" left="0" width="616" height="18" minspace="0" border-width="0">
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
<block  top="1" left="150" width="66" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[DATUM1]
</inline-sequence>
</block>
<block  top="1" left="220" width="66" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[DATUM2]
</inline-sequence>
</block>
<block  top="1" left="290" width="66" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[DATUM3]
</inline-sequence>
</block>
<block  top="1" left="360" width="66" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[TEGY]
</inline-sequence>
</block>
<block  top="1" left="460" width="66" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[KEGY]
</inline-sequence>
</block>
<block  top="1" left="560" width="66" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[PENZNEM]
</inline-sequence>
</block>
</block>
<block ID="WFooter1" top="270" left="0" width="616" height="190" minspace="0" repeatnewpage="TRUE" border-width="0">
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
<block  top="20" left="360" width="90" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFKOV1]
</inline-sequence>
</block>
<block  top="20" left="460" width="90" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFTART1]
</inline-sequence>
</block>
<block  top="20" left="560" width="40" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFPENZ1]
</inline-sequence>
</block>
<block  top="36" left="360" width="90" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFKOV2]
</inline-sequence>
</block>
<block  top="36" left="460" width="90" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFTART2]
</inline-sequence>
</block>
<block  top="36" left="560" width="40" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFPENZ2]
</inline-sequence>
</block>
<block  top="52" left="360" width="90" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFKOV3]
</inline-sequence>
</block>
<block  top="52" left="460" width="90" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFTART3]
</inline-sequence>
</block>
<block  top="52" left="560" width="40" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFPENZ3]
</inline-sequence>
</block>
<block  top="68" left="360" width="90" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFKOV4]
</inline-sequence>
</block>
<block  top="68" left="460" width="90" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFTART4]
</inline-sequence>
</block>
<block  top="68" left="560" width="40" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFPENZ4]
</inline-sequence>
</block>
<block  top="84" left="360" width="90" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFKOV5]
</inline-sequence>
</block>
<block  top="84" left="460" width="90" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFTART5]
</inline-sequence>
</block>
<block  top="84" left="560" width="40" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFPENZ5]
</inline-sequence>
</block>
<block  top="104" left="4" width="90" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
A fenti lista
</inline-sequence>
</block>
<block  top="104" left="96" width="70" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFTELJDAT]
</inline-sequence>
</block>
<block  top="104" left="168" width="400" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
-nél korábbi teljesítésû nyitott tételeket tartalmazza
</inline-sequence>
</block>
<block  top="128" left="4" width="300" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
[WFKELT]
</inline-sequence>
</block>
<block  top="150" left="400" width="180" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
...............................
</inline-sequence>
</block>
<block  top="166" left="450" width="100" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="8" text-align="left">
aláírás
</inline-sequence>
</block>
</block>
</flow>
</page-sequence>
</root>
