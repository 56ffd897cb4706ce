<?xml version="1.0"?>
<root>
<layout-master-set>
<simple-page-master
  page-master-name="PAGE0"
  page-height="210MM"
  page-width="380MM">
</simple-page-master>
</layout-master-set>
<page-sequence>
@LAYOUT-SEQUENCE-OPEN@
<flow section-name="xsl-body">
<block ID="Fej" left="0" top="2" height="100" width="1000" minspace="0" border-width="0">
<block left="5" top="10" height="20" width="80" word-wrap="I" border-width="2">
<inline-sequence font-family="Arial" font-size="11" font-decoration="underline" font-wight="bold" text-align="right">
Árvíztûrõ &quot;tükör&quot; fúrógép
</inline-sequence>
</block>
<block left="100" top="10" height="20" width="80" word-wrap="N" border-width="0">
<inline-sequence font-family="MS Sans Serif" font-size="8" font-style="italic" text-align="center">
[OSSZEG]
</inline-sequence>
</block>
<block left="200" top="40" height="20" width="80" border-width="3">
<inline-graphic href="logo.bmp"/>
</block>
<block left="5" top="70" height="2" width="640">
<inline-rule length="640" width="2"/>
</block>
</block>
</flow>
@LAYOUT-SEQUENCE-CLOSE@
</page-sequence>
</root>
