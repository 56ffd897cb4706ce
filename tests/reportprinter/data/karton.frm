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
<block ID="PHead" top="0" left="0" width="645" height="50" minspace="0" repeatnewpage="TRUE" border-width="0">
<block  top="5" left="10" width="300" height="20" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="14"  font-wight="bold"   text-align="left">
Folyószámla karton
</inline-sequence>
</block>
<block  top="5" left="560" width="80" height="20" border-width="0">
<inline-sequence font-family="Arial" font-size="10" text-align="right">
[PageNo]
</inline-sequence>
</block>
</block>
<block ID="GHPartner" top="50" left="0" width="645" height="30" minspace="40" repeatnewpage="TRUE" border-width="1">
<block  top="5" left="10" width="400" height="20" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="10"  font-style="italic"  font-decoration="underline"  text-align="left">
   [PNEV]   
</inline-sequence>
</block>
</block>
<block ID="GFPartner" top="80" left="0" width="645" height="25" minspace="0" repeatnewpage="FALSE" border-width="0">
<block  top="2" left="400" width="120" height="20" border-width="2">
<inline-sequence font-family="Courier New" font-size="10" text-align="center">
[FT]
</inline-sequence>
</block>
</block>
<block ID="DSor" top="105" left="0" width="645" height="25" minspace="0" border-width="0">
<block  top="2" left="10" width="90" height="20" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="9" text-align="left">
[BIZSZAM]
</inline-sequence>
</block>
<block  top="2" left="x" width="80" height="20.5" border-width="0">
<inline-sequence font-family="Times New Roman" font-size="9" text-align="justify">
Dátum: "nap" szerint
</inline-sequence>
</block>
</block>
</flow>
</sequence-specification-single>
</page-sequence>
</root>
