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
<block ID="Cim" top="0" left="0" width="645" height="40" minspace="0" repeatnewpage="TRUE" border-width="0">
<block  top="5" left="10" width="300" height="20" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="14"  font-wight="bold"  text-align="left">
Folyószámla karton
</inline-sequence>
</block>
</block>
<block ID="SzamlaFej" top="40" left="0" width="645" height="30" minspace="0" repeatnewpage="TRUE" border-width="0">
<block  top="5" left="10" width="100" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="9" text-align="left">
[SZAMLA]
</inline-sequence>
</block>
<block  top="5" left="120" width="300" height="16" border-width="0">
<inline-sequence font-family="Arial" font-size="9" text-align="left">
[SZNEV]
</inline-sequence>
</block>
<block  top="5" left="560" width="80" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="9" text-align="right">
[PageNo]
</inline-sequence>
</block>
</block>
<block ID="Sor" top="70" left="0" width="645" height="20" minspace="0" repeatnewpage="TRUE" border-width="0">
<block  top="2" left="10" width="80" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="9" text-align="left">
[DATUM]
</inline-sequence>
</block>
<block  top="2" left="100" width="90" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="9" text-align="left">
[BIZSZAM]
</inline-sequence>
</block>
<block  top="2" left="200" width="250" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="9" text-align="left">
[SZOVEG]
</inline-sequence>
</block>
<block  top="2" left="460" width="120" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="9" text-align="right">
[OSSZEG]
</inline-sequence>
</block>
</block>
<block ID="SzamlaLab" top="90" left="0" width="645" height="24" minspace="0" repeatnewpage="TRUE" border-width="0">
<block left="0" top="0" height="1" width="645">
<inline-rule length="645" width="1"/>
</block>
<block  top="4" left="300" width="100" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="9"  font-wight="bold"  text-align="left">
Összesen:
</inline-sequence>
</block>
<block  top="4" left="460" width="120" height="16" border-width="1">
<inline-sequence font-family="Times New Roman" font-size="9" text-align="right">
[OSSZ]
</inline-sequence>
</block>
</block>
<block ID="Vegosszeg" top="114" left="0" width="645" height="24" minspace="0" repeatnewpage="TRUE" border-width="0">
<block  top="4" left="300" width="100" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="9"  font-wight="bold"  text-align="left">
Mindösszesen:
</inline-sequence>
</block>
<block  top="4" left="460" width="120" height="16" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="9" text-align="right">
[MOSSZ]
</inline-sequence>
</block>
</block>
</flow>
</sequence-specification-single>
</page-sequence>
</root>
