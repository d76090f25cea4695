fragment_program SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1PointGlowBumpH0FP unified
{
	delegate AmbOcclDiffuse1Dirt1MGrungeOCruftmal1PointGlowBumpDerivH6FPhlsl
	delegate AmbOcclDiffuse1Dirt1MGrungeOCruftmal1PointGlowBumpDerivH6FPcg
	delegate AmbOcclDiffuse1Dirt1MGrungeOCruftmal1PointGlowH4FPhlsl
	delegate AmbOcclDiffuse1Dirt1MGrungeOCruftmal1PointGlowBumpDerivH4FPcg
	delegate AmbOcclDiffuse1Dirt1MGrungeOCruftmal1PointGlowBumpDerivH6FPglsl
	delegate AmbOcclDiffuse1Dirt1MGrungeOCruftmal1PointGlowH4FPcgGL
	delegate AmbOcclDiffuse1Dirt1MPointGlowH1FPhlsl
}

vertex_program SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1PointGlowBumpH0VP unified
{
	delegate SkinH6VPhlsl
	delegate SkinH6VPcg
	delegate SkinH4VPhlsl
	delegate SkinH4VPcg
	delegate SkinH6VPglsl
	delegate SkinH4VPcgGL
	delegate SkinH1VPhlsl
	delegate SkinH1VPcg
}

fragment_program SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1PointGlowH0FP unified
{
	delegate AmbOcclDiffuse1Dirt1MGrungeOCruftmal1PointGlowH6FPhlsl
	delegate AmbOcclDiffuse1Dirt1MGrungeOCruftmal1PointGlowH6FPcg
	delegate AmbOcclDiffuse1Dirt1MGrungeOCruftmal1PointGlowH4FPhlsl
	delegate AmbOcclDiffuse1Dirt1MGrungeOCruftmal1PointGlowH4FPcg
	delegate AmbOcclDiffuse1Dirt1MGrungeOCruftmal1PointGlowH6FPglsl
	delegate AmbOcclDiffuse1Dirt1MGrungeOCruftmal1PointGlowH4FPcgGL
	delegate AmbOcclDiffuse1Dirt1MPointGlowH1FPhlsl
}

vertex_program SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1PointGlowH0VP unified
{
	delegate SkinH6VPhlsl
	delegate SkinH6VPcg
	delegate SkinH4VPhlsl
	delegate SkinH4VPcg
	delegate SkinH6VPglsl
	delegate SkinH4VPcgGL
	delegate SkinH1VPhlsl
	delegate SkinH1VPcg
}

fragment_program SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpH8FP unified
{
	delegate AmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpDerivH6FPhlsl
	delegate AmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpDerivH6FPcg
	delegate AmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormH4FPhlsl
	delegate AmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpDerivH4FPcg
	delegate AmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpDerivH6FPglsl
	delegate AmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormH4FPcgGL
}

vertex_program SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpH8VP unified
{
	delegate SkinH6VPhlsl
	delegate SkinH6VPcg
	delegate SkinH4VPhlsl
	delegate SkinH4VPcg
	delegate SkinH6VPglsl
	delegate SkinH4VPcgGL
}

fragment_program SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpShadH8FP unified
{
	delegate AmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpShadDerivAdvH6FPhlsl
	delegate AmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpShadDerivAdvH6FPcg
	delegate AmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormShadH4FPhlsl
	delegate AmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpShadDerivH4FPcg
	delegate AmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpShadDerivAdvH6FPglsl
	delegate AmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormShadH4FPcgGL
}

vertex_program SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpShadH8VP unified
{
	delegate SkinShadAdvH6VPhlsl
	delegate SkinShadH6VPcg
	delegate SkinShadH4VPhlsl
	delegate SkinShadH4VPcg
	delegate SkinShadAdvH6VPglsl
	delegate SkinShadH4VPcgGL
}

fragment_program SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinAmbOcclDiffuse1Dirt1MGrungeOSpec1Dirt1OGlowNormH3FP unified
{
	delegate AmbOcclDiffuse1Dirt1MGrungeOSpec1Dirt1OGlowNormH6FPhlsl
	delegate AmbOcclDiffuse1Dirt1MGrungeOSpec1Dirt1OGlowNormH6FPcg
	delegate AmbOcclDiffuse1Dirt1MGrungeOSpec1Dirt1OGlowNormH4FPhlsl
	delegate AmbOcclDiffuse1Dirt1MGrungeOSpec1Dirt1OGlowNormH4FPcg
	delegate AmbOcclDiffuse1Dirt1MGrungeOSpec1Dirt1OGlowNormH6FPglsl
	delegate AmbOcclDiffuse1Dirt1MGrungeOSpec1Dirt1OGlowNormH4FPcgGL
}

vertex_program SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinAmbOcclDiffuse1Dirt1MGrungeOSpec1Dirt1OGlowNormH3VP unified
{
	delegate SkinH6VPhlsl
	delegate SkinH6VPcg
	delegate SkinH4VPhlsl
	delegate SkinH4VPcg
	delegate SkinH6VPglsl
	delegate SkinH4VPcgGL
}

fragment_program SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinOcclDiffuse1Dirt1MGrungeOCruftmal1PointSpec1Dirt1ONormBumpH1FP unified
{
	delegate OcclDiffuse1Dirt1MGrungeOCruftmal1PointSpec1Dirt1ONormBumpDerivH6FPhlsl
	delegate OcclDiffuse1Dirt1MGrungeOCruftmal1PointSpec1Dirt1ONormBumpDerivH6FPcg
	delegate OcclDiffuse1Dirt1MGrungeOCruftmal1PointSpec1Dirt1ONormH4FPhlsl
	delegate OcclDiffuse1Dirt1MGrungeOCruftmal1PointSpec1Dirt1ONormBumpDerivH4FPcg
	delegate OcclDiffuse1Dirt1MGrungeOCruftmal1PointSpec1Dirt1ONormBumpDerivH6FPglsl
	delegate OcclDiffuse1Dirt1MGrungeOCruftmal1PointSpec1Dirt1ONormH4FPcgGL
	delegate OcclDiffuse1Dirt1MPointSpec1Dirt2MNormH1FPhlsl
}

vertex_program SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinOcclDiffuse1Dirt1MGrungeOCruftmal1PointSpec1Dirt1ONormBumpH1VP unified
{
	delegate SkinH6VPhlsl
	delegate SkinH6VPcg
	delegate SkinH4VPhlsl
	delegate SkinH4VPcg
	delegate SkinH6VPglsl
	delegate SkinH4VPcgGL
	delegate SkinH1VPhlsl
	delegate SkinH1VPcg
}

fragment_program SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinOcclDiffuse1Dirt1MGrungeOCruftmal1PointSpec1Dirt1ONormH1FP unified
{
	delegate OcclDiffuse1Dirt1MGrungeOCruftmal1PointSpec1Dirt1ONormH6FPhlsl
	delegate OcclDiffuse1Dirt1MGrungeOCruftmal1PointSpec1Dirt1ONormH6FPcg
	delegate OcclDiffuse1Dirt1MGrungeOCruftmal1PointSpec1Dirt1ONormH4FPhlsl
	delegate OcclDiffuse1Dirt1MGrungeOCruftmal1PointSpec1Dirt1ONormH4FPcg
	delegate OcclDiffuse1Dirt1MGrungeOCruftmal1PointSpec1Dirt1ONormH6FPglsl
	delegate OcclDiffuse1Dirt1MGrungeOCruftmal1PointSpec1Dirt1ONormH4FPcgGL
	delegate OcclDiffuse1Dirt1MPointSpec1Dirt2MNormH1FPhlsl
}

vertex_program SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinOcclDiffuse1Dirt1MGrungeOCruftmal1PointSpec1Dirt1ONormH1VP unified
{
	delegate SkinH6VPhlsl
	delegate SkinH6VPcg
	delegate SkinH4VPhlsl
	delegate SkinH4VPcg
	delegate SkinH6VPglsl
	delegate SkinH4VPcgGL
	delegate SkinH1VPhlsl
	delegate SkinH1VPcg
}

fragment_program SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1ONormBumpH1FP unified
{
	delegate OcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1ONormBumpDerivH6FPhlsl
	delegate OcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1ONormBumpDerivH6FPcg
	delegate OcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1ONormH4FPhlsl
	delegate OcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1ONormBumpDerivH4FPcg
	delegate OcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1ONormBumpDerivH6FPglsl
	delegate OcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1ONormH4FPcgGL
	delegate OcclDiffuse1Dirt1MSpec1Dirt2MNormH1FPhlsl
}

vertex_program SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1ONormBumpH1VP unified
{
	delegate SkinH6VPhlsl
	delegate SkinH6VPcg
	delegate SkinH4VPhlsl
	delegate SkinH4VPcg
	delegate SkinH6VPglsl
	delegate SkinH4VPcgGL
	delegate SkinH1VPhlsl
	delegate SkinH1VPcg
}

fragment_program SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1ONormH1FP unified
{
	delegate OcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1ONormH6FPhlsl
	delegate OcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1ONormH6FPcg
	delegate OcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1ONormH4FPhlsl
	delegate OcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1ONormH4FPcg
	delegate OcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1ONormH6FPglsl
	delegate OcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1ONormH4FPcgGL
	delegate OcclDiffuse1Dirt1MSpec1Dirt2MNormH1FPhlsl
}

vertex_program SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1ONormH1VP unified
{
	delegate SkinH6VPhlsl
	delegate SkinH6VPcg
	delegate SkinH4VPhlsl
	delegate SkinH4VPcg
	delegate SkinH6VPglsl
	delegate SkinH4VPcgGL
	delegate SkinH1VPhlsl
	delegate SkinH1VPcg
}

material SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBump
{
	technique Stencil
	{
		scheme stencil
		pass AmbientPass
		{
			vertex_program_ref SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1PointGlowBumpH0VP
			{
			}
			fragment_program_ref SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1PointGlowBumpH0FP
			{
			}
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit DiffuseDirt
			{
				texture whiteclear.png
			}
			texture_unit DiffuseGrunge
			{
				texture graytrans.png
			}
			texture_unit Bump
			{
				texture black.png
			}
			texture_unit Normal
			{
				texture graytrans.png
			}
			texture_unit Specular
			{
				texture whiteclear.png
			}
			texture_unit SpecularDirt
			{
				texture whiteclear.png
			}
			texture_unit NormalDirt
			{
				texture graytrans.png
			}
			texture_unit Glow
			{
				texture black.png
			}
		}
		pass PerSpotLightPass
		{
			iteration per_light spot
			vertex_program_ref SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1ONormBumpH1VP
			{
			}
			fragment_program_ref SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1ONormBumpH1FP
			{
			}
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit DiffuseDirt
			{
				texture whiteclear.png
			}
			texture_unit DiffuseGrunge
			{
				texture graytrans.png
			}
			texture_unit Bump
			{
				texture black.png
			}
			texture_unit Normal
			{
				texture graytrans.png
			}
			texture_unit Specular
			{
				texture whiteclear.png
			}
			texture_unit SpecularDirt
			{
				texture graytrans.png
			}
			texture_unit NormalDirt
			{
				texture graytrans.png
			}
			texture_unit Glow
			{
				texture black.png
			}
			texture_unit
			{
				content_type shadow
			}
		}
		pass PerPointLightPass
		{
			iteration per_light point
			vertex_program_ref SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinOcclDiffuse1Dirt1MGrungeOCruftmal1PointSpec1Dirt1ONormBumpH1VP
			{
			}
			fragment_program_ref SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinOcclDiffuse1Dirt1MGrungeOCruftmal1PointSpec1Dirt1ONormBumpH1FP
			{
			}
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit DiffuseDirt
			{
				texture whiteclear.png
			}
			texture_unit DiffuseGrunge
			{
				texture graytrans.png
			}
			texture_unit Bump
			{
				texture black.png
			}
			texture_unit Normal
			{
				texture graytrans.png
			}
			texture_unit Specular
			{
				texture whiteclear.png
			}
			texture_unit SpecularDirt
			{
				texture graytrans.png
			}
			texture_unit NormalDirt
			{
				texture graytrans.png
			}
			texture_unit Glow
			{
				texture black.png
			}
			texture_unit
			{
				content_type shadow
			}
		}
		pass PerDirectionalLightPass
		{
			iteration per_light directional
			vertex_program_ref SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinOcclDiffuse1Dirt1MGrungeOCruftmal1PointSpec1Dirt1ONormBumpH1VP
			{
			}
			fragment_program_ref SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinOcclDiffuse1Dirt1MGrungeOCruftmal1PointSpec1Dirt1ONormBumpH1FP
			{
			}
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit DiffuseDirt
			{
				texture whiteclear.png
			}
			texture_unit DiffuseGrunge
			{
				texture graytrans.png
			}
			texture_unit Bump
			{
				texture black.png
			}
			texture_unit Normal
			{
				texture graytrans.png
			}
			texture_unit Specular
			{
				texture whiteclear.png
			}
			texture_unit SpecularDirt
			{
				texture graytrans.png
			}
			texture_unit NormalDirt
			{
				texture graytrans.png
			}
			texture_unit Glow
			{
				texture black.png
			}
			texture_unit
			{
				content_type shadow
			}
		}
	}
	technique ShadowMap
	{
		scheme shadowmap
		pass OnlyPass
		{
			vertex_program_ref SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpShadH8VP
			{
			}
			fragment_program_ref SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpShadH8FP
			{
			}
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit DiffuseDirt
			{
				texture whiteclear.png
			}
			texture_unit DiffuseGrunge
			{
				texture graytrans.png
			}
			texture_unit Bump
			{
				texture black.png
			}
			texture_unit Normal
			{
				texture graytrans.png
			}
			texture_unit Specular
			{
				texture whiteclear.png
			}
			texture_unit SpecularDirt
			{
				texture graytrans.png
			}
			texture_unit NormalDirt
			{
				texture graytrans.png
			}
			texture_unit Glow
			{
				texture black.png
			}
			texture_unit
			{
				content_type shadow
			}
			texture_unit
			{
				content_type shadow
			}
			texture_unit
			{
				content_type shadow
			}
			texture_unit
			{
				content_type shadow
			}
			texture_unit
			{
				content_type shadow
			}
			texture_unit
			{
				content_type shadow
			}
			texture_unit
			{
				content_type shadow
			}
			texture_unit
			{
				content_type shadow
			}
		}
	}
	technique Base
	{
		pass OnlyPass
		{
			vertex_program_ref SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpH8VP
			{
			}
			fragment_program_ref SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpH8FP
			{
			}
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit DiffuseDirt
			{
				texture whiteclear.png
			}
			texture_unit DiffuseGrunge
			{
				texture graytrans.png
			}
			texture_unit Bump
			{
				texture black.png
			}
			texture_unit Normal
			{
				texture graytrans.png
			}
			texture_unit Specular
			{
				texture whiteclear.png
			}
			texture_unit SpecularDirt
			{
				texture graytrans.png
			}
			texture_unit NormalDirt
			{
				texture graytrans.png
			}
			texture_unit Glow
			{
				texture black.png
			}
			texture_unit
			{
				content_type shadow
			}
			texture_unit
			{
				content_type shadow
			}
			texture_unit
			{
				content_type shadow
			}
			texture_unit
			{
				content_type shadow
			}
			texture_unit
			{
				content_type shadow
			}
			texture_unit
			{
				content_type shadow
			}
			texture_unit
			{
				content_type shadow
			}
			texture_unit
			{
				content_type shadow
			}
		}
	}
	technique Fallback
	{
		pass AmbientPass
		{
			vertex_program_ref SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1PointGlowH0VP
			{
			}
			fragment_program_ref SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1PointGlowH0FP
			{
			}
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit DiffuseDirt
			{
				texture whiteclear.png
			}
			texture_unit DiffuseGrunge
			{
				texture graytrans.png
			}
			texture_unit Bump
			{
				texture black.png
			}
			texture_unit Normal
			{
				texture graytrans.png
			}
			texture_unit Specular
			{
				texture whiteclear.png
			}
			texture_unit SpecularDirt
			{
				texture whiteclear.png
			}
			texture_unit NormalDirt
			{
				texture graytrans.png
			}
			texture_unit Glow
			{
				texture black.png
			}
		}
		pass PerSpotLightPass
		{
			iteration per_light spot
			vertex_program_ref SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1ONormH1VP
			{
			}
			fragment_program_ref SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1ONormH1FP
			{
			}
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit DiffuseDirt
			{
				texture whiteclear.png
			}
			texture_unit DiffuseGrunge
			{
				texture graytrans.png
			}
			texture_unit Bump
			{
				texture black.png
			}
			texture_unit Normal
			{
				texture graytrans.png
			}
			texture_unit Specular
			{
				texture whiteclear.png
			}
			texture_unit SpecularDirt
			{
				texture graytrans.png
			}
			texture_unit NormalDirt
			{
				texture graytrans.png
			}
			texture_unit Glow
			{
				texture black.png
			}
			texture_unit
			{
				content_type shadow
			}
		}
		pass PerPointLightPass
		{
			iteration per_light point
			vertex_program_ref SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinOcclDiffuse1Dirt1MGrungeOCruftmal1PointSpec1Dirt1ONormH1VP
			{
			}
			fragment_program_ref SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinOcclDiffuse1Dirt1MGrungeOCruftmal1PointSpec1Dirt1ONormH1FP
			{
			}
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit DiffuseDirt
			{
				texture whiteclear.png
			}
			texture_unit DiffuseGrunge
			{
				texture graytrans.png
			}
			texture_unit Bump
			{
				texture black.png
			}
			texture_unit Normal
			{
				texture graytrans.png
			}
			texture_unit Specular
			{
				texture whiteclear.png
			}
			texture_unit SpecularDirt
			{
				texture graytrans.png
			}
			texture_unit NormalDirt
			{
				texture graytrans.png
			}
			texture_unit Glow
			{
				texture black.png
			}
			texture_unit
			{
				content_type shadow
			}
		}
		pass PerDirectionalLightPass
		{
			iteration per_light directional
			vertex_program_ref SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinOcclDiffuse1Dirt1MGrungeOCruftmal1PointSpec1Dirt1ONormH1VP
			{
			}
			fragment_program_ref SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinOcclDiffuse1Dirt1MGrungeOCruftmal1PointSpec1Dirt1ONormH1FP
			{
			}
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit DiffuseDirt
			{
				texture whiteclear.png
			}
			texture_unit DiffuseGrunge
			{
				texture graytrans.png
			}
			texture_unit Bump
			{
				texture black.png
			}
			texture_unit Normal
			{
				texture graytrans.png
			}
			texture_unit Specular
			{
				texture whiteclear.png
			}
			texture_unit SpecularDirt
			{
				texture graytrans.png
			}
			texture_unit NormalDirt
			{
				texture graytrans.png
			}
			texture_unit Glow
			{
				texture black.png
			}
			texture_unit
			{
				content_type shadow
			}
		}
	}
	technique FixedFunction
	{
		pass OnlyPass
		{
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit DiffuseDirt
			{
				texture whiteclear.png
				tex_coord_set 1
			}
			texture_unit Glow
			{
				texture black.png
				colour_op add
			}
		}
	}
	technique Lite
	{
		scheme lite
		pass OnlyPass
		{
			vertex_program_ref SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinAmbOcclDiffuse1Dirt1MGrungeOSpec1Dirt1OGlowNormH3VP
			{
			}
			fragment_program_ref SkinAmbOcclDiffuse1Dirt1MGrungeOCruftmal1Spec1Dirt1OGlowNormBumpSkinAmbOcclDiffuse1Dirt1MGrungeOSpec1Dirt1OGlowNormH3FP
			{
			}
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit DiffuseDirt
			{
				texture whiteclear.png
			}
			texture_unit DiffuseGrunge
			{
				texture graytrans.png
			}
			texture_unit Bump
			{
				texture black.png
			}
			texture_unit Normal
			{
				texture graytrans.png
			}
			texture_unit Specular
			{
				texture whiteclear.png
			}
			texture_unit SpecularDirt
			{
				texture graytrans.png
			}
			texture_unit SpecularGrunge
			{
				texture whiteclear.png
			}
			texture_unit Glow
			{
				texture black.png
			}
			texture_unit
			{
				content_type shadow
			}
			texture_unit
			{
				content_type shadow
			}
			texture_unit
			{
				content_type shadow
			}
		}
	}
	technique LiteFixedFunction
	{
		scheme lite
		pass OnlyPass
		{
			texture_unit AmbientOcclusion
			{
				texture white.png
			}
			texture_unit Diffuse
			{
				texture white.png
			}
			texture_unit DiffuseDirt
			{
				texture whiteclear.png
				tex_coord_set 1
			}
			texture_unit Glow
			{
				texture black.png
				colour_op add
			}
		}
	}
}
