<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="props" tilewidth="48" tileheight="40" tilecount="2" columns="0" objectalignment="bottom">
 <grid orientation="orthogonal" width="1" height="1"/>
 <tile id="0" class="Crate">
  <properties>
   <property name="weight" type="float" value="2.5"/>
  </properties>
  <image source="../images/crate.png" width="32" height="32"/>
 </tile>
 <tile id="3">
  <image source="../images/barrel.png" width="48" height="40"/>
 </tile>
</tileset>
